// The version list of the update check, read over HTTP, and the launch of
// what the check leads to: the web page opened in the desktop's browser,
// or the external updater started with the program's folder and process.
//
// The version list is remote data: it is fetched with bounded connect and
// total times and a size cap (a list past any of them fails as a network
// failure does), its addresses are taken only when they are "http" or
// "https", and every address reaches a program as one argument of an
// argument vector, never through a shell.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
}

// One entry of the version list: the game's code, its version, the address
// of its update package.
struct TVersion {
    std::string Name;
    std::string Version;
    std::string Url;
};

class TRSSParser {
public:
    // Where the list is read and how long and how much is allowed.
    struct TOptions {
        std::string Url = "https://www.example.org/xml/versions.xml";
        int32_t ConnectTimeoutMs = 5000;
        int32_t TotalTimeoutMs = 15000;
        size_t MaxBytes = 1u << 20;
    };

    TRSSParser();
    explicit TRSSParser(TOptions options);
    ~TRSSParser();
    TRSSParser(const TRSSParser&) = delete;
    TRSSParser& operator=(const TRSSParser&) = delete;

    // Fetches the list and reads it: true when the document was loaded and
    // read. False, with the reason in LastError, when the address is not
    // "http" or "https", the fetch fails, runs out of time or passes the
    // size cap, the document is empty or malformed, or an entry's
    // "version" or "url" element has no content (the entries read until
    // then stay).
    bool Load();
    // The same reading over a document's text.
    bool ReadDocument(const std::string& text);

    // The entries in document order.
    std::vector<TVersion> Versions;
    std::string LastError;

private:
    TOptions options_;
    std::unique_ptr<tinyxml2::XMLDocument> document_;
};

// The code of this game in the version list.
inline constexpr const char* UpdateGameCode = "Qaz";
// The version the list is compared with: the localised "strVersionUpd",
// "0.7.5.0" when it is empty or missing.
std::string CurrentUpdateVersion();
// The first entry of the game's code whose version differs from the
// current one; nullptr when none does.
const TVersion* FindNewerVersion(const std::vector<TVersion>& versions, const std::string& current);

// Whether the text is an address the program hands on: "http://" or
// "https://" (either case) followed by a host, without blanks, quotes or
// control characters.
bool IsWebAddress(const std::string& url);

// Starts a program with an argument vector (argv[0] is the program's
// path), in the working folder, without waiting for it; its process ID, or
// -1 with a log line.
pid_t SpawnProgram(const std::vector<std::string>& argv, const std::string& workingFolder);

// Opens the address in the desktop's browser ("xdg-open" given the address
// as its one argument); false, without starting anything, when the address
// is not a web address or the opener could not start.
bool OpenWebPage(const std::string& url);

// The updater's start: the program, its working folder and its arguments.
struct TUpdaterCommand {
    std::string Program;
    std::string WorkingFolder;
    std::vector<std::string> Argv;
};
// The updater of the program folder: "Updater/Updater" with that folder as
// its working folder when the folder "Updater" exists, else "Updater"
// beside the program; its arguments are the package's address, the program
// folder, "/exec", the program's path, "/wait" and the process ID.
TUpdaterCommand UpdaterCommand(const std::string& url, const std::string& programFolder,
                               const std::string& programPath, pid_t processId);
// Starts the updater of the running program for the package's address;
// its process ID, or -1 (nothing started) when the address is not a web
// address or the start failed.
pid_t StartUpdater(const std::string& url);

// What the update check found.
enum class TUpdateOutcome : uint8_t {
    PageOpened,     // simple updating: the patch page was handed to the browser
    PageNotOpened,  // simple updating, but the address is not a web address or
                    // the opener did not start
    CanNotCheck,    // the list could not be loaded ("strUpdateCanNotCheck")
    NotAvailable,   // no newer version ("strUpdateVersionNotAv")
    Available,      // a newer version: Newer holds it ("strUpdateVersionAvail")
};
struct TUpdateCheck {
    TUpdateOutcome Outcome = TUpdateOutcome::CanNotCheck;
    TVersion Newer;
};
// The update command's check without its dialogs. With simple updating,
// the patch page (every "\" turned "/") goes to the opener and the list is
// not read; otherwise the list is loaded and searched. An offered entry
// whose package address is not a web address counts as a list that could
// not be checked.
TUpdateCheck CheckForUpdate(bool simpleUpdate, const std::string& patchURL,
                            const std::string& currentVersion, const TRSSParser::TOptions& options,
                            const std::function<bool(const std::string&)>& openPage = OpenWebPage);
