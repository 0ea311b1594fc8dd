/*
 * Fetches an XML version list over HTTP, turns it into entries, looks for one that differs from
 * the current version, and starts the programs the result leads to. CheckForUpdate drives the
 * check: Load fetches the text into memory, ReadDocument appends its entries to Versions, and
 * FindNewerVersion searches them. IsWebAddress is the gate before the transfer, before the browser
 * opener and before the updater's start. OpenWebPage and StartUpdater both end in SpawnProgram,
 * which returns without waiting for the child.
 */
#include "platform/front/RSSParser.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/front/CurlLibrary.h"

extern char** environ;

namespace {

// The DOM's node name: an element's name, "#text", "#comment", the target
// of a processing instruction ("xml" for the declaration).
std::string nodeName(const tinyxml2::XMLNode& node) {
    if (node.ToElement()) return node.Value();
    if (node.ToText()) return "#text";
    if (node.ToComment()) return "#comment";
    const std::string value = node.Value() ? node.Value() : "";
    // tinyxml2 gives a declaration's whole inner text as its value, so xml version="1.0" is cut at
    // the first blank to "xml"; without a blank the whole text is the name.
    if (node.ToDeclaration()) return value.substr(0, value.find_first_of(" \t\r\n"));
    return "#unknown";
}

// The DOM's node value: an element has none.
std::string nodeValue(const tinyxml2::XMLNode& node) {
    if (node.ToElement() || !node.Value()) return {};
    return node.Value();
}

// What takeBytes shares with fetch. Body is borrowed and must outlive the transfer; Over tells a
// stop at the size cap from other write errors.
struct TSink {
    std::string* Body;
    size_t MaxBytes;
    bool Over = false;
};

size_t takeBytes(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<TSink*>(user);
    const size_t n = size * count;
    // Tested before appending, so Body never passes the cap: with 1048576 allowed and 1048000
    // held, a piece of 576 bytes still fits and one of 577 ends the transfer.
    if (sink->Body->size() + n > sink->MaxBytes) {
        sink->Over = true;
        return 0;  // ends the transfer with a write error
    }
    sink->Body->append(data, n);
    return n;
}

// The document's text at the address, within the options' limits.
bool fetch(const TRSSParser::TOptions& o, std::string& body, std::string& error) {
    if (!IsWebAddress(o.Url)) {
        error = "The address is not an http or https address: " + o.Url;
        return false;
    }
    // Declared before the handle because locals are destroyed in reverse order: the handle's
    // deleter is a function taken from lib.
    const plat::front::TCurlLibrary lib;
    if (!lib.Error().empty()) {
        error = lib.Error();
        return false;
    }
    std::unique_ptr<CURL, void (*)(CURL*)> curl(lib.EasyInit(), lib.EasyCleanup);
    if (!curl) {
        error = "The transfer could not be prepared";
        return false;
    }
    CURL* c = curl.get();
    TSink sink{&body, o.MaxBytes};
    // libcurl's option setter is variadic and converts nothing, so numbers must be passed as
    // exactly long or curl_off_t, hence the 1L and the casts. FAILONERROR turns an HTTP status of
    // 400 or more into a failed transfer, which keeps an error page from being parsed as the list.
    const auto set = lib.EasySetopt;
    set(c, CURLOPT_URL, o.Url.c_str());
    // Redirections too stay on the web.
    set(c, CURLOPT_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(c, CURLOPT_FOLLOWLOCATION, 1L);
    set(c, CURLOPT_MAXREDIRS, 5L);
    set(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.ConnectTimeoutMs));
    set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(o.TotalTimeoutMs));
    set(c, CURLOPT_NOSIGNAL, 1L);
    set(c, CURLOPT_FAILONERROR, 1L);
    set(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.MaxBytes));
    set(c, CURLOPT_WRITEFUNCTION, takeBytes);
    set(c, CURLOPT_WRITEDATA, &sink);
    const CURLcode rc = lib.EasyPerform(c);
    // The cap shows up in two ways: libcurl reports a size known to exceed it, and takeBytes
    // counts what really arrives. The second would read as a plain write error, so this test comes
    // before the general one.
    if (sink.Over || rc == CURLE_FILESIZE_EXCEEDED) {
        error = "The version list is larger than " + std::to_string(o.MaxBytes) + " bytes";
        return false;
    }
    if (rc != CURLE_OK) {
        error = lib.EasyStrerror(rc);
        return false;
    }
    return true;
}

}  // namespace

TRSSParser::TRSSParser() : TRSSParser(TOptions{}) {}

TRSSParser::TRSSParser(TOptions options)
    : options_(std::move(options)), document_(std::make_unique<tinyxml2::XMLDocument>()) {}

// Defined here because deleting the document needs the complete tinyxml2 type, which the header
// only declares.
TRSSParser::~TRSSParser() = default;

// A failed fetch leaves Versions untouched; a failed reading keeps the entries added so far.
bool TRSSParser::Load() {
    std::string body;
    if (!fetch(options_, body, LastError)) {
        AddToLog({"TRSSParser.Load", LastError}, lsWarning, loPadFirst, MainChannel);
        return false;
    }
    if (ReadDocument(body)) return true;
    AddToLog({"TRSSParser.Load", LastError}, lsWarning, loPadFirst, MainChannel);
    return false;
}

// Each call starts a new document and clears LastError, but adds to Versions without emptying it.
bool TRSSParser::ReadDocument(const std::string& text) {
    LastError.clear();
    document_ = std::make_unique<tinyxml2::XMLDocument>();
    if (document_->Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        LastError = std::string("The version list is not XML: ") + document_->ErrorStr();
        return false;
    }
    if (document_->NoChildren()) {
        LastError = "The version list is empty";
        return false;
    }
    // With a top-level "Qelmo" its children are the entries; otherwise the document's own children
    // are, and a declaration then becomes an entry named "xml".
    const tinyxml2::XMLNode* root = document_.get();
    for (const tinyxml2::XMLNode* n = document_->FirstChild(); n; n = n->NextSibling())
        if (nodeName(*n) == "Qelmo") {
            root = n;
            break;
        }
    for (const tinyxml2::XMLNode* entry = root->FirstChild(); entry; entry = entry->NextSibling()) {
        // Added before its fields are read, so an entry that fails midway stays in the list. The
        // reference holds until the next entry is added.
        TVersion& v = Versions.emplace_back();
        v.Name = nodeName(*entry);
        for (const tinyxml2::XMLNode* field = entry->FirstChild(); field;
             field = field->NextSibling()) {
            const std::string name = nodeName(*field);
            if (name != "version" && name != "url") continue;
            // Only the first child counts: text gives its characters, while a nested element gives
            // an empty value. If a field is repeated, the last one wins.
            const tinyxml2::XMLNode* content = field->FirstChild();
            if (!content) {
                LastError = "The entry " + v.Name + " has an empty " + name + " element";
                return false;
            }
            (name == "version" ? v.Version : v.Url) = nodeValue(*content);
        }
    }
    return true;
}

std::string CurrentUpdateVersion() {
    const std::string text = Localize("strVersionUpd");
    return text.empty() || text == "strVersionUpd" ? "0.7.5.0" : text;
}

const TVersion* FindNewerVersion(const std::vector<TVersion>& versions,
                                 const std::string& current) {
    for (const TVersion& v : versions)
        if (v.Name == UpdateGameCode && v.Version != current) return &v;
    return nullptr;
}

bool IsWebAddress(const std::string& url) {
    const std::string lower = plat::asciiLower(url);
    size_t rest = 0;
    if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;
    // A quote would end the address in any command line that quotes it.
    for (const char ch : url)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f || ch == '"') return false;
    return true;
}

pid_t SpawnProgram(const std::vector<std::string>& argv, const std::string& workingFolder) {
    if (argv.empty()) return -1;
    std::vector<char*> args;
    // The pointers borrow the strings of argv, which outlive the call; the null after them marks
    // the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Takes effect in the child only, so this process keeps its own working folder.
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t pid = -1;
    // A name without a slash is searched in PATH, as "xdg-open" is; a name with one is used as a
    // path. The error number is returned, not left in errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        AddToLog({"SpawnProgram", argv[0], "could not be started:", std::strerror(rc)}, lsWarning,
                 loPadFirst, MainChannel);
        return -1;
    }
    return pid;
}

bool OpenWebPage(const std::string& url) {
    if (!IsWebAddress(url)) {
        AddToLog({"OpenWebPage", "Not a web address:", url}, lsWarning, loPadFirst, MainChannel);
        return false;
    }
    const pid_t pid = SpawnProgram({"xdg-open", url}, "");
    if (pid < 0) return false;
    // The opener ends by itself; its exit is collected so that it leaves
    // no zombie behind.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

TUpdaterCommand UpdaterCommand(const std::string& url, const std::string& programFolder,
                               const std::string& programPath, pid_t processId) {
    // Trailing slashes go so that "/opt/game/" gives "/opt/game/Updater" with single slashes; the
    // size test keeps a bare "/".
    std::string folder = programFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    TUpdaterCommand c;
    if (plat::directoryExists(folder + "/Updater")) {
        c.WorkingFolder = folder + "/Updater";
        c.Program = c.WorkingFolder + "/Updater";
    } else {
        c.WorkingFolder = folder;
        c.Program = folder + "/Updater";
    }
    c.Argv = {c.Program, url, folder, "/exec", programPath, "/wait", std::to_string(processId)};
    return c;
}

pid_t StartUpdater(const std::string& url) {
    if (!IsWebAddress(url)) {
        AddToLog({"StartUpdater", "Not a web address:", url}, lsWarning, loPadFirst, MainChannel);
        return -1;
    }
    const std::string folder = plat::executableFolder();  // ends with "/"
    std::error_code ec;
    // If the link cannot be read, exe is empty and programPath is just the folder.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string programPath = folder + exe.filename().string();
    const TUpdaterCommand c = UpdaterCommand(url, folder, programPath, ::getpid());
    return SpawnProgram(c.Argv, c.WorkingFolder);
}

TUpdateCheck CheckForUpdate(bool simpleUpdate, const std::string& patchURL,
                            const std::string& currentVersion, const TRSSParser::TOptions& options,
                            const std::function<bool(const std::string&)>& openPage) {
    // The outcome starts as CanNotCheck, which is what the early returns below report unless they
    // set another.
    TUpdateCheck check;
    if (simpleUpdate) {
        std::string page = patchURL;
        for (char& ch : page)
            if (ch == '\\') ch = '/';
        // openPage is not called for a refused address.
        check.Outcome = IsWebAddress(page) && openPage(page) ? TUpdateOutcome::PageOpened
                                                             : TUpdateOutcome::PageNotOpened;
        return check;
    }
    TRSSParser parser(options);
    if (!parser.Load()) return check;
    const TVersion* newer = FindNewerVersion(parser.Versions, currentVersion);
    if (!newer) {
        check.Outcome = TUpdateOutcome::NotAvailable;
        return check;
    }
    if (!IsWebAddress(newer->Url)) {
        AddToLog({"CheckForUpdate", "The package address is not a web address:", newer->Url},
                 lsWarning, loPadFirst, MainChannel);
        return check;
    }
    check.Outcome = TUpdateOutcome::Available;
    // Copied because newer points into parser, which ends with this function.
    check.Newer = *newer;
    return check;
}
