// The settings store and the start-up settings routine.
#pragma once

// Names the log files, empties the Logs folder and loads the settings;
// returns true.
bool InitLogsAndSettings();
