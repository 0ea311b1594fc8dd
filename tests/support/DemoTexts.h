// The rows of a module's string tables as the checks of what a person
// reads see them: each key with its first language's text, and which of
// those texts are placeholders, texts that only restate their key word for
// word ("strBattleLostSingular" reading "Battle lost singular") and that
// nobody has written yet.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace orbtest {

struct TTableRow {
    std::string File;  // the table's file name
    int32_t Line = 0;  // from 1
    std::string Key, Text;
    bool GameString = false;  // after the table's "GAMESTRINGS" line
};

// Every data row of the module's Settings/LocalStrings*.csv, in file and
// line order; Text is the first language's column.
inline std::vector<TTableRow> TableRows(const std::string& module) {
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(module + "/Settings")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("LocalStrings", 0) == 0 && e.path().extension() == ".csv")
            files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    std::vector<TTableRow> rows;
    for (const std::string& file : files) {
        std::string bytes;
        plat::readFile(file, bytes);
        bool game = false;
        int32_t line = 0;
        for (size_t at = 0; at < bytes.size();) {
            size_t end = bytes.find('\n', at);
            if (end == std::string::npos) end = bytes.size();
            std::string text = bytes.substr(at, end - at);
            at = end + 1;
            ++line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            if (text.find("GAMESTRINGS") != std::string::npos) game = true;
            if (text.rfind("//", 0) == 0) continue;
            const size_t semi = text.find(';');
            if (semi == std::string::npos) continue;
            TTableRow row;
            row.File = std::filesystem::path(file).filename().string();
            row.Line = line;
            row.Key = text.substr(0, semi);
            while (!row.Key.empty() && row.Key.back() == ' ') row.Key.pop_back();
            const size_t next = text.find(';', semi + 1);
            row.Text = text.substr(semi + 1,
                                   next == std::string::npos ? std::string::npos : next - semi - 1);
            row.GameString = game;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// The words of a key as its name spells them: "strImpWrongLand" gives
// imp, wrong, land (the "str" prefix left out, runs of capitals and
// numbers apart, lower case).
inline std::vector<std::string> KeyWords(const std::string& key) {
    std::string k = key.rfind("str", 0) == 0 ? key.substr(3) : key;
    std::vector<std::string> words;
    std::string word;
    const auto cut = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < k.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(k[i]);
        const bool upper = std::isupper(c), lower = std::islower(c), digit = std::isdigit(c);
        if (!upper && !lower && !digit) {
            cut();
            continue;
        }
        if (!word.empty()) {
            const unsigned char p = static_cast<unsigned char>(word.back());
            const bool nextLower =
                i + 1 < k.size() && std::islower(static_cast<unsigned char>(k[i + 1]));
            // A capital starts a word after a small letter or a digit, and
            // ends a run of capitals when a small letter follows it.
            if ((upper && (std::islower(p) || std::isdigit(p) || (std::isupper(p) && nextLower))) ||
                (digit && !std::isdigit(p)) || (!digit && std::isdigit(p)))
                cut();
        }
        word += static_cast<char>(std::tolower(c));
    }
    cut();
    return words;
}

// The words of a text, lower case, letters and digits only.
inline std::vector<std::string> TextWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 128 && std::isalnum(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A placeholder: the text is the key itself, or restates the key's words
// in order, two words or more, each the key's word, a word it is the start
// of (an abbreviation written out) or the word a key's short form stands
// for ("Opp" the enemy).
inline bool IsPlaceholderText(const std::string& key, const std::string& text) {
    if (text == key) return true;
    // A name of a picture or a file is no text; nor is a proper name, each
    // word of it a capital's.
    if (text.find(' ') == std::string::npos && text.find('_') != std::string::npos) return false;
    bool named = true;
    for (size_t i = 0; i < text.size(); ++i)
        if ((i == 0 || text[i - 1] == ' ') && std::islower(static_cast<unsigned char>(text[i])))
            named = false;
    if (named) return false;
    const std::vector<std::string> k = KeyWords(key), t = TextWords(text);
    if (k.size() < 2 || k.size() != t.size()) return false;
    for (size_t i = 0; i < k.size(); ++i) {
        const std::string& w = k[i] == "opp" || k[i] == "nmy" ? "enemy" : k[i];
        if (t[i].rfind(w, 0) != 0 && w.rfind(t[i], 0) != 0) return false;
    }
    return true;
}

// The placeholder texts of the module's tables.
inline std::set<std::string> PlaceholderTexts(const std::string& module) {
    std::set<std::string> texts;
    for (const TTableRow& r : TableRows(module))
        if (!r.Text.empty() && IsPlaceholderText(r.Key, r.Text)) texts.insert(r.Text);
    return texts;
}

}  // namespace orbtest
