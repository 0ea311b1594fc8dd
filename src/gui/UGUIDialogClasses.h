// The window classes of the game screen's small windows, registered with
// the window registry: the tooltip, progress, status and user-path windows,
// the text-entry dialogs, the region finder and the take-over question.
#pragma once

void RegisterDialogWindowClasses();
