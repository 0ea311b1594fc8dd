// Holds the rule of src/README.md that process-wide state lives only in the
// slots of platform/Global.h, where ResetAll() frees it: no file under src/
// declares a mutable variable of static or thread storage duration (a
// namespace-scope variable, a static member, a function-local static, a
// thread_local). Constants (constexpr, const objects, pointers that are
// const themselves) are fine. The sources are read as text, as the layer
// test reads them: comments, literals and preprocessor lines are passed
// over, and braces and semicolons give the scopes and the declarations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// The text of a source file with comments, string and character literals
// and preprocessor lines turned into spaces; line breaks stay, so that
// offsets still give line numbers.
std::string codeOnly(const std::string& src) {
    std::string out = src;
    const size_t n = src.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    bool lineStart = true;
    size_t i = 0;
    while (i < n) {
        const char c = src[i];
        if (lineStart && c == '#') {
            size_t j = i;
            while (j < n && src[j] != '\n') {
                if (src[j] == '\\' && j + 1 < n && src[j + 1] == '\n') ++j;
                ++j;
            }
            blank(i, j);
            i = j;
            continue;
        }
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (c != ' ' && c != '\t') lineStart = false;
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            size_t j = src.find('\n', i);
            if (j == std::string::npos) j = n;
            blank(i, j);
            i = j;
            continue;
        }
        if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t j = src.find("*/", i + 2);
            j = j == std::string::npos ? n : j + 2;
            blank(i, j);
            i = j;
            continue;
        }
        if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
            (i == 0 ||
             !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
            const size_t open = src.find('(', i + 2);
            if (open != std::string::npos) {
                const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
                size_t j = src.find(close, open);
                j = j == std::string::npos ? n : j + close.size();
                blank(i + 1, j);
                out[i] = ' ';
                i = j;
                continue;
            }
        }
        if (c == '"' || c == '\'') {
            // A digit separator (1'000) is not a literal.
            if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1])) &&
                i + 1 < n && std::isxdigit(static_cast<unsigned char>(src[i + 1]))) {
                ++i;
                continue;
            }
            size_t j = i + 1;
            while (j < n && src[j] != c && src[j] != '\n') j += src[j] == '\\' ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
            continue;
        }
        ++i;
    }
    return out;
}

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The words of a declaration, and the punctuation between them, as tokens.
std::vector<std::string> tokens(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (isWordChar(text[i])) {
            size_t j = i;
            while (j < text.size() && isWordChar(text[j])) ++j;
            out.push_back(text.substr(i, j - i));
            i = j;
        } else if (text.compare(i, 2, "::") == 0) {
            out.push_back("::");
            i += 2;
        } else {
            out.push_back(std::string(1, text[i]));
            ++i;
        }
    }
    return out;
}

enum class Scope { Namespace, Class, Enum, Block };

// Drops what stands before a declaration and says nothing of its storage:
// attributes, access labels and a template head.
std::vector<std::string> declarationTokens(const std::string& text) {
    std::vector<std::string> t = tokens(text);
    for (bool again = true; again && !t.empty();) {
        again = false;
        if (t.size() >= 2 && t[0] == "[" && t[1] == "[") {
            size_t k = 2;
            while (k + 1 < t.size() && !(t[k] == "]" && t[k + 1] == "]")) ++k;
            t.erase(t.begin(), t.begin() + static_cast<long>(std::min(k + 2, t.size())));
            again = true;
        } else if (t.size() >= 2 &&
                   (t[0] == "public" || t[0] == "private" || t[0] == "protected") && t[1] == ":") {
            t.erase(t.begin(), t.begin() + 2);
            again = true;
        } else if (t[0] == "template" && t.size() >= 2 && t[1] == "<") {
            int depth = 0;
            size_t k = 1;
            for (; k < t.size(); ++k) {
                if (t[k] == "<") ++depth;
                if (t[k] == ">" && --depth == 0) break;
            }
            t.erase(t.begin(), t.begin() + static_cast<long>(std::min(k + 1, t.size())));
            again = true;
        }
    }
    return t;
}

bool has(const std::vector<std::string>& t, const char* word) {
    return std::find(t.begin(), t.end(), word) != t.end();
}

// The tokens before the initialiser (= or a brace), or before the first
// parenthesis outside template arguments; and whether that parenthesis
// came first (a function, not a variable).
struct Head {
    std::vector<std::string> Tokens;
    bool Function = false;
};

Head headOf(const std::vector<std::string>& t) {
    Head h;
    int angle = 0;
    for (const std::string& s : t) {
        if (s == "operator") {
            h.Function = true;
            return h;
        }
        if (s == "<") ++angle;
        if (s == ">" && angle > 0) --angle;
        if (angle == 0 && (s == "=" || s == "{")) return h;
        if (angle == 0 && s == "(") {
            h.Function = true;
            return h;
        }
        h.Tokens.push_back(s);
    }
    return h;
}

// Whether a variable's head makes it unchangeable: constexpr, or const
// with no pointer after the last const (a pointer to const data is itself
// changeable, a const pointer is not). Template arguments do not count.
bool constantHead(const std::vector<std::string>& head) {
    if (has(head, "constexpr")) return true;
    int lastConst = -1, lastStar = -1, angle = 0;
    for (size_t k = 0; k < head.size(); ++k) {
        if (head[k] == "<") ++angle;
        if (head[k] == ">" && angle > 0) --angle;
        if (angle > 0) continue;
        if (head[k] == "const") lastConst = static_cast<int>(k);
        if (head[k] == "*") lastStar = static_cast<int>(k);
    }
    return lastConst >= 0 && lastConst > lastStar;
}

// "struct sigaction saved[65]": a variable of a type named with its key
// word, not a declaration of the type.
bool elaboratedVariable(const std::vector<std::string>& t) {
    if (t.size() < 3 || (t[0] != "struct" && t[0] != "class" && t[0] != "union")) return false;
    auto name = [](const std::string& s) { return !s.empty() && isWordChar(s[0]); };
    return name(t[1]) && name(t[2]) && t[2] != "final";
}

// Words that begin a statement that declares no variable.
bool declaresNothing(const std::vector<std::string>& t) {
    static constexpr std::array<const char*, 20> Words = {
        "using",   "typedef",  "friend", "return", "static_assert", "namespace", "class",
        "struct",  "union",    "enum",   "goto",   "break",         "continue",  "case",
        "default", "template", "asm",    "delete", "concept",       "requires"};
    return t.empty() ||
           std::any_of(Words.begin(), Words.end(), [&](const char* w) { return t[0] == w; });
}

struct Finding {
    std::string File;
    int Line;
    std::string Declaration;
};

std::string describeFinding(const Finding& f) {
    return f.File + ":" + std::to_string(f.Line) + ": " + f.Declaration;
}

std::string squeeze(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Whether a statement ending in a semicolon, in a scope of that kind,
// declares a changeable variable of static or thread storage duration.
bool mutableStatic(const std::string& text, Scope scope) {
    const std::vector<std::string> t = declarationTokens(text);
    if (t.empty()) return false;
    if (has(t, "thread_local")) return true;
    if (scope == Scope::Enum) return false;
    const bool isStatic =
        t[0] == "static" || (t.size() > 1 && t[0] == "inline" && t[1] == "static");
    if (scope == Scope::Block || scope == Scope::Class) {
        if (!isStatic) return false;
        if (scope == Scope::Class && headOf(t).Function) return false;
        return !constantHead(headOf(t).Tokens);
    }
    // Namespace scope: every variable has static storage duration.
    if (elaboratedVariable(t)) return !constantHead(headOf(t).Tokens);
    if (declaresNothing(t)) return false;
    const Head h = headOf(t);
    if (h.Function) return false;
    // A name alone ("X;"), or what a macro leaves, declares nothing.
    if (h.Tokens.size() < 2) return false;
    return !constantHead(h.Tokens);
}

// Whether the text before a brace ends like the head of a function, a
// control statement or another body, rather than like a name with an
// initialiser to follow.
bool bodyHead(const std::string& text) {
    const std::vector<std::string> t = tokens(text);
    if (t.empty()) return true;
    const std::string& last = t.back();
    static constexpr std::array<const char*, 9> Words = {
        "const", "override", "noexcept", "final", "mutable", "else", "do", "try", "volatile"};
    return last == ")" || last == "}" || last == "]" || last == ">" ||
           std::any_of(Words.begin(), Words.end(), [&](const char* w) { return last == w; });
}

// Whether the text has an assignment outside parentheses and brackets (a
// lambda or an initialiser that a brace goes on).
bool assigns(const std::string& text) {
    if (text.find("operator") != std::string::npos) return false;
    int depth = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
        if (c != '=' || depth > 0) continue;
        const char before = k > 0 ? text[k - 1] : ' ';
        const char after = k + 1 < text.size() ? text[k + 1] : ' ';
        if (after == '=' || std::string("=!<>+-*/%&|^").find(before) != std::string::npos) continue;
        return true;
    }
    return false;
}

Scope scopeOf(const std::string& text) {
    std::vector<std::string> t = declarationTokens(text);
    if (!t.empty() && (t[0] == "inline" || t[0] == "export")) t.erase(t.begin());
    if (t.empty()) return Scope::Block;
    if (t[0] == "namespace" || (t[0] == "extern" && t.size() > 1 && t[1] == "\""))
        return Scope::Namespace;
    if (t[0] == "enum") return Scope::Enum;
    if ((t[0] == "class" || t[0] == "struct" || t[0] == "union") && !has(t, "=") && !has(t, "("))
        return Scope::Class;
    return Scope::Block;
}

struct Frame {
    Scope Outer;
    std::string Statement;  // what stood before the brace
    int StatementLine;
    int Parens;
    // The brace is part of the statement (an initialiser, a lambda, an
    // argument): after it the statement goes on.
    bool GoesOn;
};

// Every mutable static of one file's text.
std::vector<Finding> staticsOf(const std::string& file, const std::string& source) {
    const std::string code = codeOnly(source);
    std::vector<Finding> found;
    std::vector<Frame> stack;
    Scope scope = Scope::Namespace;
    std::string stmt;
    int stmtLine = 0, line = 1, parens = 0;
    for (char c : code) {
        if (c == '\n') ++line;
        if (c == '(') ++parens;
        if (c == ')' && parens > 0) --parens;
        if (c == '{') {
            const Scope kind = scopeOf(stmt);
            const bool goesOn =
                kind == Scope::Block && (parens > 0 || !bodyHead(stmt) || assigns(stmt));
            stack.push_back({scope, stmt, stmtLine, parens, goesOn});
            scope = kind;
            parens = 0;
            stmt.clear();
            stmtLine = 0;
            continue;
        }
        if (c == '}') {
            if (stack.empty()) continue;
            const Frame f = stack.back();
            stack.pop_back();
            scope = f.Outer;
            parens = f.Parens;
            stmt = f.GoesOn ? f.Statement + "{}" : std::string();
            stmtLine = f.GoesOn ? f.StatementLine : 0;
            continue;
        }
        if (c == ':' && scope == Scope::Class) {
            // An access label starts the next declaration.
            const std::string label = squeeze(stmt);
            if (label == "public" || label == "private" || label == "protected") {
                stmt.clear();
                stmtLine = 0;
                continue;
            }
        }
        if (c == ';' && parens == 0) {
            if (mutableStatic(stmt, scope)) found.push_back({file, stmtLine, squeeze(stmt)});
            stmt.clear();
            stmtLine = 0;
            continue;
        }
        if (stmtLine == 0 && !std::isspace(static_cast<unsigned char>(c))) stmtLine = line;
        stmt += c;
    }
    return found;
}

// The statics that stay, each with its reason. Keep it short: a new entry
// needs a reason a reviewer accepts. Names: the variables, space-separated;
// empty for every one of the file.
struct Allowed {
    const char* File;
    const char* Names;
    const char* Reason;
};
constexpr std::array<Allowed, 5> AllowList{{
    {"src/platform/Global.h", "", "the slots themselves, their registration and their links"},
    {"src/platform/Global.cpp", "", "the registry of the slots, which outlives every slot"},
    {"src/platform/App.cpp", "previousActions fatalHook",
     "read by the fatal signal handler, which may run while ResetAll frees the slots"},
    {"src/platform/front/Window.cpp",
     "signalsReceived signalsReported wakePipe wakeEventType wakeMutex wakeSignal wakeAsked",
     "the signal handler's counter and the wake of the event pump, shared with other threads "
     "for the whole process"},
    {"src/platform/front/RSSParser.cpp", "environ", "the C library's environment, declared"},
}};

// The declared name: the last word before an initialiser or an array
// bound.
std::string declaredName(const std::string& declaration) {
    const std::vector<std::string> head = headOf(declarationTokens(declaration)).Tokens;
    std::string name;
    int bracket = 0;
    for (const std::string& s : head) {
        if (s == "[") ++bracket;
        if (s == "]" && bracket > 0) --bracket;
        if (bracket == 0 && !s.empty() && isWordChar(s[0])) name = s;
    }
    return name;
}

bool allowed(const Finding& f) {
    return std::any_of(AllowList.begin(), AllowList.end(), [&](const Allowed& a) {
        if (f.File != a.File) return false;
        if (!*a.Names) return true;
        const std::string names = std::string(" ") + a.Names + " ";
        return names.find(" " + declaredName(f.Declaration) + " ") != std::string::npos;
    });
}

std::vector<Finding> checkStatics(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp" || ext == ".inc") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Finding> found;
    for (const fs::path& path : files) {
        const std::string file = "src/" + fs::relative(path, root).generic_string();
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        for (Finding& f : staticsOf(file, text.str()))
            if (!allowed(f)) found.push_back(std::move(f));
    }
    return found;
}

TEST(Statics, SourceTreeKeepsStateInItsSlots) {
    for (const Finding& f : checkStatics(fs::path(ORB_SOURCE_DIR) / "src"))
        ADD_FAILURE() << describeFinding(f) << ": a mutable static outside the slots of platform/Global.h";
}

TEST(Statics, EveryAllowedStaticIsStillThere) {
    // An entry whose static is gone would let the next one in unseen.
    for (const Allowed& a : AllowList) {
        std::ifstream in(fs::path(ORB_SOURCE_DIR) / a.File);
        std::stringstream text;
        text << in.rdbuf();
        const std::vector<Finding> found = staticsOf(a.File, text.str());
        EXPECT_FALSE(found.empty()) << a.File << " has no static left";
        std::istringstream names(a.Names);
        for (std::string name; names >> name;)
            EXPECT_TRUE(
                std::any_of(found.begin(), found.end(),
                            [&](const Finding& f) { return declaredName(f.Declaration) == name; }))
                << a.File << " no longer declares " << name;
    }
}

TEST(Statics, PlantedStaticsAreNamed) {
    // A tree of its own: one of each kind of mutable static, beside the
    // constants, functions, members and initialisers that look like them.
    std::vector<std::string> lines;
    for (const Finding& f : checkStatics(fs::path(ORB_FIXTURES_DIR) / "statics/src"))
        lines.push_back(describeFinding(f));
    const std::vector<std::string> expected = {
        "src/foundation/UPlanted.cpp:4: int32_t Column = 2",
        "src/foundation/UPlanted.cpp:8: std::vector<int> seen{}",
        "src/foundation/UPlanted.cpp:9: const char* names[] = {}",
        "src/foundation/UPlanted.cpp:38: static std::string last",
        "src/foundation/UPlanted.cpp:47: static thread_local int calls = 0",
        "src/foundation/UPlanted.cpp:53: static TCache cache{}",
        "src/foundation/UPlanted.h:10: static inline bool ShowAll = false",
        "src/foundation/UPlanted.h:11: static std::function<void()> Probe",
        "src/foundation/UPlanted.h:22: extern int32_t Counter",
        "src/foundation/UPlanted.h:27: struct TPlantedPair pairs[2]",
    };
    EXPECT_EQ(lines, expected);
}

}  // namespace
