#include "settings/USettings.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"

bool InitLogsAndSettings() {
    const TGlobVar& g = GlobVar();
    SetLogFileName(0, g.LogsPath + "\\!Main log.txt");
    SetLogFileName(1, g.LogsPath + "\\!HostLog.txt");
    SetLogFileName(3, g.LogsPath + "\\!AILog.txt");
    SetLogFileName(2, g.LogsPath + "\\!BattleLog.txt");

    TStringList files;
    SplitToListBySet(GetFileList(g.LogsPath + "\\*.*", true), files, "\r\n", true);
    for (int i = 0; i < files.Count(); ++i) plat::deleteFile(files[i]);

    AddToLog({"User:", plat::userName(), "Computer:", plat::computerName()}, 0, false, false,
             MainChannel);
    AddToLog({"Loading general settings"}, 0, true, false, MainChannel);
    AddToLog({"Loading Localized Strings"}, 0, true, false, MainChannel);
    AddToLog({"Loading Display Options"}, 0, true, false, MainChannel);
    AddToLog({"Entering DirectX Initializations"}, 0, true, false, MainChannel);
    return true;
}
