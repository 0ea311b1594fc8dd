// The structure search that the region and structure-count conditions
// share: a search word and its value, matched against a structure's
// definition.
#include <array>
#include <string>
#include <utility>

#include "gamedb/UStrucDef.h"
#include "scripts/UScriptEngine.h"

// Turns a condition's parameters into one search key with its value, then tests structure
// definitions against it. ReadStrucSearch fills either Value or AttributeName, and Matches reads
// just the one its key calls for. A search without a key accepts even a null definition, because
// that test comes before the null check; with a key set, null never matches.
bool TScriptEngine::TStrucSearch::Matches(const TStrucDef* def) const {
    if (Key == TKey::Any) return true;
    if (!def) return false;
    switch (Key) {
        case TKey::Kind:
            return def->Kind == Value;
        case TKey::Def:
            return def->UID == Value;
        case TKey::SubKind:
            return def->SubKind == Value;
        case TKey::Family:
            return def->Family == Value;
        case TKey::Attribute:
            return def->HasAttribute(AttributeName);
        case TKey::Any:
            break;
    }
    return true;
}

TScriptEngine::TStrucSearch TScriptEngine::ReadStrucSearch(const plat::TStringList& params) {
    using K = TStrucSearch::TKey;
    static constexpr std::array<std::pair<const char*, K>, 5> words{{{"STRUCKIND", K::Kind},
                                                                     {"STRUCDEF", K::Def},
                                                                     {"STRUCSUB", K::SubKind},
                                                                     {"STRUCFAM", K::Family},
                                                                     {"STRUCATR", K::Attribute}}};
    TStrucSearch search;
    std::string found;
    // No break at a hit, so the last word in table order wins, whatever order the parameters come
    // in: STRUCKIND and STRUCFAM together search by Family.
    for (const auto& [word, key] : words)
        if (std::string p = FindParam(word, params); !p.empty()) {
            search.Key = key;
            found = std::move(p);
        }
    if (search.Key == K::Any) return search;
    // Must run before Word below, which reads the words split here.
    SplitWords(found);
    if (search.Key == K::Attribute)
        search.AttributeName = Word(1);
    else
        search.Value = ScriptInt(Word(1), 0);
    return search;
}
