/*
 * Turns a folder of model files into the process-wide list of models, where a model's UID is meant
 * to be its position. Each file is read once into a TModelSource; a TModelReader then takes every
 * key from it, from an already loaded template or from a default, and TModel::Create completes and
 * corrects the result. ReadFiles loads untemplated models first and templated ones in rounds,
 * because a template must be complete before it is copied. FinishLoad relinks cached models, then
 * sorts the list and checks the numbering that Get relies on. The ability definitions must be
 * loaded beforehand.
 */
#include "gamedb/UModel.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <utility>

#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobConst.h"
#include "foundation/UProfiler.h"
#include "gamedb/UDefList.h"
#include "gamedb/UGameDB.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// ---------------------------------------------------------------------------
// One model file, read once.
//
// The values are looked up as the data-file parser's ReadValue finds them:
// the first line of a key wins, keys compare without regard to case, and
// the value is what follows the key once blanks, "=" and tabs are stripped
// from its start. With the cache on, the display texts are kept as written
// (their "$" aliases unresolved; the four shown ones are resolved as whole
// alias names once the list is loaded); every other key is read with its
// aliases replaced. Both views come from one read of the file.

inline bool isBlank(char c) {
    // The cast matters where char is signed: an accented letter such as byte 0xE9 would otherwise
    // be negative, compare below 32 and be stripped as a blank. Tabs and other control characters
    // do count as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

// The result is a view into the caller's text, so it is valid just as long as that text. A text of
// blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

class TKeyLines {
public:
    // Starts from an empty map, so a second call replaces the first. "Range = 3" is stored as
    // RANGE with "3". A line without "=" is skipped, and the first "=" alone separates, so a value
    // may hold others.
    void Build(const std::vector<std::string>& lines) {
        values_.clear();
        values_.reserve(lines.size());
        for (const std::string& raw : lines) {
            std::string_view line = trimmed(raw);
            size_t eq = line.find('=');
            if (eq == std::string_view::npos) continue;
            std::string_view keyPart = trimmed(line.substr(0, eq));
            // The key part starts the trimmed line: what follows it is the
            // value with its "=".
            std::string key = plat::asciiUpper(std::string(keyPart));
            // Skipping a known key is what lets the first line win: "Range = 3" followed by "range
            // = 5" keeps 3.
            if (values_.count(key) != 0) continue;
            values_.emplace(std::move(key),
                            TFileParser::StripValueStart(line.substr(keyPart.size())));
        }
    }
    // Null means the key is absent; a key with nothing after its "=" gives an empty text, which
    // most readers treat as a given value. The pointer is valid until the next Build.
    const std::string* Find(const char* key) const {
        auto it = values_.find(plat::asciiUpper(key));
        return it == values_.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, std::string> values_;
};

// Owns its texts, so a templated model can wait in memory for its template while the parser goes
// on to other files.
struct TModelSource {
    std::string Path;
    TKeyLines Resolved;  // aliases replaced
    TKeyLines Raw;       // as written (only with the cache on)
    bool HasRaw = false;
    int32_t TemplateUID = -1;
};

// Reads the file once through the parser; false when it cannot be read
// (the parser logs it).
bool readSource(const std::string& path, bool keepRaw, TModelSource& src) {
    src.Path = path;
    TFileParser::ForgetCache();
    plat::TStringList lines;
    {
        // When the written text must be kept, the file is read with alias replacement off; the
        // replacement is then done below on the copied lines.
        TFileParser::FlagScope aliases(TFileParser::AliasesEnabled(), !keepRaw);
        if (!TFileParser::PreLoad(path)) return false;
        lines = TFileParser::GetCache();
    }
    // The parser's cache now holds the file as it was read; the next file
    // replaces it.
    TFileParser::ForgetCache();
    if (keepRaw) {
        src.Raw.Build(lines.Lines());
        src.HasRaw = true;
        // Must follow Raw.Build: it changes the same lines in place, and the raw map has to see
        // them unresolved.
        TFileParser::ReplaceAliasesInList(lines, TFileParser::AliasPrefix);
    }
    src.Resolved.Build(lines.Lines());
    // An absent or unreadable TemplateUID gives -1, which ReadFiles takes as no template. It is
    // read here because that choice comes before the model is built.
    int32_t t = -1;
    const std::string* tv = src.Resolved.Find("TemplateUID");
    StrToIntChecked(tv ? *tv : std::string("-1"), t, -1);
    src.TemplateUID = t;
    return true;
}

// A text that is no whole number gives NoValue, not the key's default: a key present with a bad
// value does not fall back to the template. HomeArea and Seniority are checked for this marker
// after reading.
int32_t toInt(const std::string& text) {
    int32_t v = NoValue;
    StrToIntChecked(text, v, NoValue);
    return v;
}

// The values of every band when the file and the template give none.
constexpr std::array<int32_t, BandValueCount> CloseBandDefaults = {1, 1, 0, 1, 0, 0, 1, 1};
constexpr std::array<int32_t, BandValueCount> FarBandDefaults = {10, 10, 1, 1, 1, 0, 1, 1};
// Key endings by value position. The first two are empty because attack and defence are named
// differently in the close band; readBands chooses those endings itself.
constexpr const char* BandValueKeys[BandValueCount] = {
    "", "", "Range", "Initiative", "ROF", "Penetration", "DmgDone", "CohDone"};

// The cost keys in reading order and the asset fields they set ("VPTotal"
// and "Prestige", both the VP field, are read apart).
struct TCostKey {
    const char* Key;
    int32_t Field;
};
constexpr TCostKey CostKeys[] = {
    {"Money", afMoney},
    {"Capital", afCapital},
    {"Steel", afSteel},
    {"Coal", afCoal},
    {"Supply", afSupply},
    {"Ammo", afAmmo},
    {"Inflation", afInflation},
    {"Morale", afMorale},
    {"Conscript", afConscript},
    {"WarSupply", afWarSupply},
    {"ForeignEntry", afForeignEntry},
    {"Rare", afRare},
    {"Diplomat", afDiplomat},
    {"Officer", afOfficer},
    {"Engagement", afEngagementPts},
    {"Mineral", afMinerals},
    {"Goods", afGoods},
    {"Oil", afOil},
};

// Reads the keys of one model file into the model (already in the list,
// its UID set), taking absent keys from the template when there is one,
// then completes it.
class TModelReader {
public:
    // Copies nothing: model, source and template must outlive the reader, which ReadFiles ensures
    // by using it as a temporary. A null template means defaults.
    TModelReader(TModel& m, const TModelSource& src, const TModel* tpl)
        : m_(m), src_(src), tpl_(tpl), settings_(Settings()) {}

    // The order counts. Texts come first because later log lines print the name; readSounds checks
    // flags set by readMovement and readLeader; Create comes last since it derives values from
    // Family, Hits and Cost.
    void Read() {
        readTexts();
        readCombat();
        readMovement();
        readLeader();
        readSupply();
        readCost();
        readPictures();
        readSounds();
        readAbilities();
        readCustomNames();
        m_.Create();
    }

private:
    const std::string* find(const char* key) const { return src_.Resolved.Find(key); }
    const std::string* findRaw(const char* key) const {
        return src_.HasRaw ? src_.Raw.Find(key) : src_.Resolved.Find(key);
    }

    // File first, then template, then default. The template has already been through Create, so
    // its completed values are inherited: a ship template with Hits 12 and no HitsPerShip passes
    // on HitsPerShip 12, which Create then leaves alone.
    void intKey(const char* key, int32_t TModel::*field, int32_t def) {
        if (const std::string* v = find(key))
            m_.*field = toInt(*v);
        else
            m_.*field = tpl_ ? tpl_->*field : def;
    }
    void flagKey(const char* key, bool TModel::*field, bool def) {
        if (const std::string* v = find(key))
            m_.*field = StrToBoolean(*v);
        else
            m_.*field = tpl_ ? tpl_->*field : def;
    }
    // A key present with an empty value counts as given: it clears the text instead of inheriting
    // it.
    void textKey(const char* key, std::string TModel::*field, const std::string& def) {
        if (const std::string* v = find(key))
            m_.*field = *v;
        else
            m_.*field = tpl_ ? tpl_->*field : def;
    }
    // A display text: as written while the cache is on.
    std::string rawText(const char* key, const std::string TModel::*field,
                        const std::string& def) const {
        if (const std::string* v = findRaw(key)) return *v;
        return tpl_ ? tpl_->*field : def;
    }
    std::string stripped(std::string text) const {
        if (settings_.Language == 4 || settings_.Language == 6) return StripAccents(text);
        return text;
    }

    void readTexts() {
        m_.Name = stripped(rawText("Name", &TModel::Name, "InvalidString"));
        m_.SetShortName(stripped(rawText("ShortName", &TModel::ShortName, "InvalidString")));
        m_.CounterName = stripped(rawText("CounterName", &TModel::CounterName, m_.ShortName));
        m_.Title = stripped(rawText("Title", &TModel::Title, ""));
        m_.Text = stripped(rawText("Text", &TModel::Text, ""));
        m_.DateIn = rawText("DateIn", &TModel::DateIn, "0001\\01\\01");
        // A bare year gets a month and day: "1914" becomes "1914/01/01". The key test leaves
        // inherited and default dates untouched, and "NULL", also four characters long, is
        // excluded by name.
        if (findRaw("DateIn") && m_.DateIn.size() == 4 && m_.DateIn != "NULL")
            m_.DateIn += "/01/01";
        m_.DateOut = rawText("DateOut", &TModel::DateOut, "9999\\01\\01");
        if (findRaw("DateOut") && m_.DateOut.size() == 4 && m_.DateOut != "NULL")
            m_.DateOut += "/31/12";
        m_.ProvLeaderTag = rawText("ProvLeaderTag", &TModel::ProvLeaderTag, "");
    }

    void readCombat() {
        // "OffFire" alone gives 0 for a value that is not a whole number.
        if (const std::string* v = find("OffFire")) {
            int32_t x = 0;
            StrToIntChecked(*v, x, 0);
            m_.OffFire = x;
        } else {
            m_.OffFire = tpl_ ? tpl_->OffFire : 1;
        }
        intKey("DefFire", &TModel::DefFire, 1);
        intKey("Initiative", &TModel::Initiative, 1);
        intKey("Range", &TModel::Range, 1);
        intKey("ROF", &TModel::ROF, 1);
        intKey("Protection", &TModel::Protection, 1);
        intKey("Penetration", &TModel::Penetration, 0);
        intKey("TQ", &TModel::TQ, 1);
        intKey("Assault", &TModel::Assault, 1);
        intKey("Police", &TModel::Police, 1);
        intKey("Patrol", &TModel::Patrol, 1);
        intKey("Evasion", &TModel::Evasion, 1);
        intKey("Hits", &TModel::Hits, 1);
        intKey("MenPerHit", &TModel::MenPerHit, 50);
        intKey("GunsPerHit", &TModel::GunsPerHit, 0);
        intKey("HorsesPerHit", &TModel::HorsesPerHit, 0);
        intKey("ArmouredPerHit", &TModel::ArmouredPerHit, 0);
        intKey("PlanesPerHit", &TModel::PlanesPerHit, 0);
        intKey("VehiclesPerHit", &TModel::VehiclesPerHit, 0);
        intKey("HitsPerShip", &TModel::HitsPerShip, 0);
        intKey("Cohesion", &TModel::Cohesion, 100);
        intKey("CohMove", &TModel::CohMove, 100);
        intKey("AtrMove", &TModel::AtrMove, 100);
        intKey("DmgDone", &TModel::DmgDone, 1);
        intKey("AsltDmgDone", &TModel::AsltDmgDone, 1);
        intKey("CohDone", &TModel::CohDone, 1);
        intKey("AsltCohDone", &TModel::AsltCohDone, 1);
        intKey("TargetType", &TModel::TargetType, -1);
        intKey("Blockade", &TModel::Blockade, 0);
        intKey("HomeArea", &TModel::HomeArea, -1);
        // An alias that gave no number arrives here as NoValue. It becomes -1, the same value as
        // for an absent key without a template.
        if (m_.HomeArea == NoValue) {
            AddToLog({"Bad HomeArea alias for Model of UID", m_.UID}, lsInfo, loPadFirst,
                     MainChannel);
            m_.HomeArea = -1;
        }
        intKey("CbtSignature", &TModel::CbtSignature, 100);
        intKey("BaseCohLoss", &TModel::BaseCohLoss, 100);
        intKey("BaseAttrition", &TModel::BaseAttrition, 20);
        // The key is the negative of the field, hence the reversal, while the template's field is
        // copied as it stands. Create later clears the flag for models of Kind 0.
        if (const std::string* v = find("NoWindGauge"))
            m_.WindGauge = !StrToBoolean(*v);
        else
            m_.WindGauge = tpl_ ? tpl_->WindGauge : true;
        readBands();
    }

    void readBands() {
        if (settings_.mdlAdvCbtDataSet) {
            for (int32_t b = 0; b < BandCount; ++b) {
                const auto& defaults = b == bdClose ? CloseBandDefaults : FarBandDefaults;
                for (int32_t k = 0; k < BandValueCount; ++k) {
                    // With a band prefix P, the attack key is P_Atk for the close band and
                    // P_OffFire for the others; the range key is P_Range for all of them.
                    std::string key = std::string(BandPrefixes[b]) + "_";
                    if (k == bvAttack)
                        key += b == bdClose ? "Atk" : "OffFire";
                    else if (k == bvDefence)
                        key += b == bdClose ? "Def" : "DefFire";
                    else
                        key += BandValueKeys[k];
                    int32_t& entry = m_.CombatBands[b][k];
                    if (const std::string* v = find(key.c_str()))
                        entry = toInt(*v);
                    else
                        entry = tpl_ ? tpl_->CombatBands[b][k] : defaults[k];
                }
            }
        }
        // Each band reaches at least as far as the one before.
        auto& bands = m_.CombatBands;
        // Medium must be raised before long is compared with it. Short 5, medium 3 and long 4 give
        // medium 5, then long 5. The close band takes no part.
        bands[bdMedium][bvRange] = std::max(bands[bdShort][bvRange], bands[bdMedium][bvRange]);
        bands[bdLong][bvRange] = std::max(bands[bdMedium][bvRange], bands[bdLong][bvRange]);
    }

    void readMovement() {
        intKey("Move Type", &TModel::MoveType, 2);
        intKey("Move Ratio", &TModel::MoveRatio, 100);
        intKey("DetectLand", &TModel::DetectLand, 2);
        intKey("DetectSea", &TModel::DetectSea, 2);
        intKey("HideValue", &TModel::HideValue, 1);
        flagKey("IsSupport", &TModel::IsSupport, true);
        intKey("Weight", &TModel::Weight, 1);
        intKey("ProgRate", &TModel::ProgRate, -1);
        intKey("TechUpg", &TModel::TechUpg, -1);
        intKey("TrainUpg", &TModel::TrainUpg, -1);
        intKey("VPValue", &TModel::VPValue, 0);
        intKey("POLValue", &TModel::POLValue, 0);
        intKey("CapturePerc", &TModel::CapturePerc, 0);
        intKey("Family", &TModel::Family, FamilyNone);
        intKey("natoSize", &TModel::natoSize, 4);
    }

    void readLeader() {
        intKey("LeaderRank", &TModel::LeaderRank, 0);
        intKey("Seniority", &TModel::Seniority, 0);
        // Testing the key as well limits the message to the file that holds the bad value; a model
        // that inherits its Seniority is not reported. The value is logged here, not changed.
        if (find("Seniority") && m_.Seniority == NoValue)
            AddToLog({"Model Creation", "Erroneous Seniority for", m_.UID, m_.Name}, lsError,
                     loPadFirst, MainChannel);
        intKey("CombatDeathChance", &TModel::CombatDeathChance, 20);
        intKey("DeathChance", &TModel::DeathChance, 0);
        intKey("DeathChanceInc", &TModel::DeathChanceInc, 1);
        intKey("DeathBySicknessThresold", &TModel::DeathBySicknessThresold, 10000);
        flagKey("LandLeader", &TModel::LandLeader, false);
        flagKey("NavalLeader", &TModel::NavalLeader, false);
        intKey("Strategic", &TModel::Strategic, 0);
        intKey("Offensive", &TModel::Offensive, 0);
        intKey("Defensive", &TModel::Defensive, 0);
        textKey("Generation", &TModel::Generation, "");
        intKey("TechLevel", &TModel::TechLevel, -1);
        textKey("TechUpgCost", &TModel::TechUpgCost, "100");
        intKey("GenPromotable", &TModel::GenPromotable, 0);
        // Taken once LeaderRank is final. It is the default of the two flags below, so it counts
        // for a model without a template; with one, the template's flags go before the rank.
        const bool leader = m_.LeaderRank > 0;
        flagKey("CanBeHQStack", &TModel::CanBeHQStack, leader);
        flagKey("CanBeGHQStack", &TModel::CanBeGHQStack, leader);
    }

    void readSupply() {
        intKey("SupplyUsage", &TModel::SupplyUsage, 0);
        intKey("AmmoUsage", &TModel::AmmoUsage, 0);
        intKey("PowerUsage", &TModel::PowerUsage, 0);
        intKey("SupplyStore", &TModel::SupplyStore, 0);
        intKey("AmmoStore", &TModel::AmmoStore, 0);
        intKey("PowerStore", &TModel::PowerStore, 0);
        flagKey("ShareSupply", &TModel::ShareSupply, true);
        intKey("SupHitPen", &TModel::SupHitPen, 0);
        intKey("SupMovePen", &TModel::SupMovePen, 0);
        intKey("SupCbtPen", &TModel::SupCbtPen, 0);
        intKey("AIRole_Raider", &TModel::AIRole_Raider, 0);
        intKey("AIRole_Skirmisher", &TModel::AIRole_Skirmisher, 0);
        intKey("AIAffinity", &TModel::AIAffinity, -1);
    }

    void readCost() {
        for (const TCostKey& c : CostKeys) {
            if (const std::string* v = find(c.Key))
                m_.Cost[c.Field] = toInt(*v);
            else
                m_.Cost[c.Field] = tpl_ ? tpl_->Cost[c.Field] : 0;
        }
        // "VPTotal" and "Prestige" name one field: the later key read wins,
        // and the template fills it only when the file gives neither (a
        // file that gives one of them keeps its own value).
        if (const std::string* v = find("Prestige"))
            m_.Cost.VP = toInt(*v);
        else if (const std::string* w = find("VPTotal"))
            m_.Cost.VP = toInt(*w);
        else
            m_.Cost.VP = tpl_ ? tpl_->Cost.VP : 0;
        if (const std::string* v = find("Day"))
            m_.Cost.Day = toInt(*v);
        else if (const std::string* w = find("Days"))
            m_.Cost.Day = toInt(*w);
        else
            m_.Cost.Day = tpl_ ? tpl_->Cost.Day : 0;
    }

    void readPictures() {
        textKey("ImageID", &TModel::ImageID, "InvalidBitmap.bmp");
        textKey("Portrait", &TModel::Portrait, "");
        // ImageID must be read before this. A template normally has its portrait filled in this
        // way already, so a model that changes ImageID alone keeps the inherited portrait.
        if (m_.Portrait.empty()) m_.Portrait = m_.ImageID;
        textKey("NationTag", &TModel::NationTag, "");
        textKey("Sound_FactionTag", &TModel::Sound_FactionTag, "");
        textKey("Attributes", &TModel::Attributes, "");
        if (const std::string* v = find("Color"))
            m_.Color = ParseColor(*v);
        else
            m_.Color = tpl_ ? tpl_->Color : 0xFFFFFFFFu;
        intKey("AirCombat", &TModel::AirCombat, 0);
        intKey("AirRecon", &TModel::AirRecon, 0);
        intKey("AirSpotting", &TModel::AirSpotting, 0);
        intKey("AirBombing", &TModel::AirBombing, 0);
        intKey("AirTacRange", &TModel::AirTacRange, 0);
        intKey("AirStratRange", &TModel::AirStratRange, 0);
        intKey("AirMissionNb", &TModel::AirMissionNb, 0);
    }

    void readSounds() {
        // Read first because the other sounds default to it, directly or through SoundDamaged.
        // Without a template, SoundCloseCmn 12 and SoundDamaged 15 alone give 12 for the ranged
        // and rare sounds and 15 for SoundDestroyed.
        intKey("SoundCloseCmn", &TModel::SoundCloseCmn, -1);
        intKey("SoundRangedRare", &TModel::SoundRangedRare, m_.SoundCloseCmn);
        intKey("SoundRangedCmn", &TModel::SoundRangedCmn, m_.SoundCloseCmn);
        intKey("SoundCloseRare", &TModel::SoundCloseRare, m_.SoundCloseCmn);
        intKey("SoundDamaged", &TModel::SoundDamaged, m_.SoundCloseCmn);
        intKey("SoundDestroyed", &TModel::SoundDestroyed, m_.SoundDamaged);
        intKey("FirstShockCoeff", &TModel::FirstShockCoeff, 100);
        intKey("UpkeepCoeff", &TModel::UpkeepCoeff, 100);
        intKey("RplUsage", &TModel::RplUsage, 1);
        flagKey("NoPortraitUsage", &TModel::NoPortraitUsage, false);
        // Can be checked only now that readMovement has set IsSupport and readLeader the leader
        // flags. A land or naval leader becomes a support whatever its file says.
        if ((m_.LandLeader || m_.NavalLeader) && !m_.IsSupport) {
            AddToLog({"TModels.Create", m_.UID, m_.Name, "must be a support."}, lsInfo, loPadFirst,
                     MainChannel);
            m_.IsSupport = true;
        }
    }

    void readAbilities() {
        // Counts up from Ability0 and stops at the first absent or empty key: with Ability0,
        // Ability1 and Ability3 in the file, two are read.
        for (int32_t n = 0;; ++n) {
            const std::string* v = find(("Ability" + std::to_string(n)).c_str());
            if (!v || v->empty()) {
                // Inheritance is all or nothing. The template's abilities are copied when the file
                // gives no Ability0; a file that gives one starts its own list and gets none of
                // them.
                if (n == 0 && tpl_)
                    for (const auto& holder : tpl_->Abilities) {
                        auto copy = std::make_unique<TAbiModel>();
                        copy->Assign(*holder);
                        m_.Abilities.push_back(std::move(copy));
                    }
                return;
            }
            // A bad entry ends the list; the abilities read before it stay.
            if (!readAbility(*v)) {
                AddToLog({"TListModels.Create ", "Wrong abilities definition for model", m_.UID,
                          m_.Name},
                         lsCritical, loPadFirst, MainChannel);
                return;
            }
        }
    }

    // '<UID>[ <comment>]|<level>|<progression rate>|<uses>'.
    bool readAbility(const std::string& entry) {
        // An exception while parsing counts as a bad entry. It costs this model its remaining
        // abilities instead of ending the file loop of ReadFiles.
        try {
            std::string first = ExtractField(plat::trim(entry), 1, ' ', true);
            int32_t uid = 0;
            StrToIntChecked(first, uid, 0);
            // A text that is no number also reads as 0. The setting governs the log line alone:
            // UID 0 is looked up like any other.
            if (uid == 0 && settings_.sysErroneousZero)
                AddToLog(
                    {"TModels.Create", m_.UID, m_.Name, "is using the Erroneous Ability of UID 0"},
                    DefCheckSeverity(), loPadFirst, MainChannel);
            // The holder keeps a pointer into the ability list, which must outlive the models.
            // TGameDB declares AbiDefs before Models, so it is destroyed after them.
            const TAbiDef* def = AbiDefs().Get(uid);
            if (!def) return false;
            auto holder = std::make_unique<TAbiModel>();
            holder->AbilityUID = uid;
            holder->Definition = def;
            // A field that holds no number takes the definition's value: with a level of 2 and the
            // last two fields blank, the holder gets Level 2 and the definition's ProgRate and
            // MaxUse.
            auto part = [&](int n, int32_t fallback) {
                int32_t x = fallback;
                StrToIntChecked(ExtractField(entry, n, '|', true), x, fallback);
                return x;
            };
            holder->Level = part(2, def->Level);
            holder->ProgRate = part(3, def->ProgRate);
            holder->MaxUse = part(4, def->MaxUse);
            m_.Abilities.push_back(std::move(holder));
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    void readCustomNames() {
        const std::string* v = find("CustomNames");
        // Unlike in textKey, an empty value counts as absent here. The template's names are then
        // copied; names given in the file replace them and are not merged with them.
        if (!v || v->empty()) {
            if (tpl_) {
                const TMixedDoubleList& from = tpl_->CustomNames;
                const int32_t n = std::min(from.Keys.Count(), from.Values.Count());
                for (int32_t i = 0; i < n; ++i)
                    m_.CustomNames.Add(from.Keys.Items(i), from.Values[i]);
            }
            return;
        }
        const std::string& text = *v;
        // The section sign decides the format. With it, "1|Lion|Tiger", the sign and "2|Bear"
        // store Lion and Tiger under key 1 and Bear under key 2. Without it every field is a name,
        // so "Lion|Tiger" stores both under -1.
        if (CountFields(text, '\xA7') > 1) {
            const int groups = CountFields(text, '\xA7');
            for (int g = 1; g <= groups; ++g) {
                const std::string group = ExtractField(text, g, '\xA7', false);
                // A group needs its key and at least one name field. A shorter one is logged and
                // passed over, and the other groups are still read.
                if (CountFields(group, '|') < 2) {
                    AddToLog({"While loading model definition: ", m_.UID,
                              "Error when reading CustomNames string, check format"},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                int32_t key = -1;
                StrToIntChecked(ExtractField(group, 1, '|', true), key, -1);
                const int fields = CountFields(group, '|');
                for (int f = 2; f <= fields; ++f) {
                    std::string name = plat::trim(ExtractField(group, f, '|', false));
                    if (!name.empty()) m_.CustomNames.Add(key, name);
                }
            }
            return;
        }
        const int fields = CountFields(text, '|');
        for (int f = 1; f <= fields; ++f) {
            std::string name = plat::trim(ExtractField(text, f, '|', false));
            if (!name.empty()) m_.CustomNames.Add(-1, name);
        }
    }

    TModel& m_;
    const TModelSource& src_;
    const TModel* tpl_;
    const TSettings& settings_;
};

std::unique_ptr<TModels>& modelsSlot() {
    return GameDB().Models;
}

}  // namespace

// ---------------------------------------------------------------------------
// TModel

TModel::TModel() {
    UID = -1;
    Kind = 0;
    Name = "InvalidString";
}

// Sorts a family code into kind, domain and subtype, in that order: 55 gives 0, 0, 3; 95 gives 2,
// 2, 6; 115 gives 0, 1, 5. A code in none of the ranges, negative ones included, keeps 0, 0, 5.
void TModel::FamilyClass(int32_t family, int32_t& kind, int32_t& domain, int32_t& subType) {
    kind = 0;
    domain = 0;
    subType = 5;
    if (family == 22 || family == 23 || family == 32) {
        subType = 0;
    } else if (family == 33 || family == 34) {
        subType = 1;
    } else if (family == 42) {
        subType = 2;
    } else if (family >= 52 && family <= 57) {
        subType = 3;
    } else if (family >= 62 && family <= 66) {
        subType = 4;
    } else if (family >= 92 && family <= 100) {
        kind = 2;
        domain = 2;
        subType = 6;
    } else if (family >= 112 && family <= 121) {
        domain = 1;
    }
}

// Derives the class from Family, then corrects values out of range, a few of them without a
// message. It runs on file models and again on cached ones, so a correction must leave an already
// corrected value unchanged.
void TModel::Create(bool fromCache) {
    const TSettings& s = Settings();
    if (s.mdlAdvCbtDataSet) {
        // These two values are fixed for the close band and override whatever readBands found.
        CombatBands[bdClose][bvRange] = 0;
        CombatBands[bdClose][bvROF] = 1;
    }
    FamilyClass(Family, Kind, Domain, SubType);
    // A ship stands for its hits as first written; a cached model already
    // carries that value, and its hits may since have been corrected.
    if (!fromCache && Kind == 2 && HitsPerShip == 0) HitsPerShip = Hits;
    AssetsToDoubleList(Cost, CostList, true);

    auto error = [&](const char* text) {
        AddToLog({"TModel.Create", "The model", UID, Name, text}, lsError, loPadFirst, MainChannel);
    };
    if (LeaderRank == 0 && Seniority > 0) {
        error("has some values pertaining to a leader, but the leader rank is 0 (Value corrected)");
        Seniority = 0;
    }
    // Runs before the domain checks, which may correct the type again: a Domain 2 model with Move
    // Type -1 is set to 6 here and to 9 just below, with two messages.
    if (MoveType < 0 || MoveType >= MoveTypeCount) {
        error("has an erroneous Move Type (Value corrected to Wheeled)");
        MoveType = 6;
    }
    const bool waterMove = MoveType >= 7 && MoveType <= 10;
    if (Domain == 2 && !waterMove) {
        error("is from Domain Nav but has a land move type. If on purpose, contact the dev.");
        MoveType = 9;
    }
    // FamilySupply may have a water move, types 7 to 10, though its domain is 0; other families of
    // that domain are set to 6. Domain 1 is touched by neither check.
    if (Domain == 0 && Family != FamilySupply && MoveType >= 7 && MoveType <= 10) {
        error("is from Domain land but has a naval move type. If on purpose, contact the dev.");
        MoveType = 6;
    }
    // UID 0 is exempt here and from the lower bound on Hits, so entry 0 may hold zeros.
    if (UID != 0 && Cohesion < 1) {
        error("has a Max Cohesion of 0 or less (Value corrected to 1)");
        Cohesion = 1;
    }
    if (Hits > MaxModelHits) {
        AddToLog({"TModel.Create", "The model", UID, Name, "has a Max Hits of", Hits,
                  "(Value corrected to " + std::to_string(MaxModelHits) +
                      ", if the value is correct, change modMaxHitsCheck_"},
                 lsError, loPadFirst, MainChannel);
        Hits = MaxModelHits;
    }
    if (UID != 0 && Hits < 1) {
        AddToLog({"TModel.Create", "The model", UID, Name, "has to few Hits:", Hits,
                  "(Value corrected to 1"},
                 lsError, loPadFirst, MainChannel);
        Hits = 1;
    }
    if (TrainUpg < -1) {
        AddToLog({"TModel.Create", "The model", UID, Name, "has a TrainUpg value of ", TrainUpg,
                  "Check if the alias is correct, corrected to -1"},
                 lsWarning, loPadFirst, MainChannel);
        TrainUpg = -1;
    }
    // -1 stands for no upgrade and is where GetLastTechModel stops; a lower value can name no
    // model.
    if (TechUpg < -1) {
        AddToLog({"TModel.Create", "The model", UID, Name, "has a TechUpg value of ", TechUpg,
                  "Check if the alias is correct, corrected to -1"},
                 lsWarning, loPadFirst, MainChannel);
        TechUpg = -1;
    }
    // Ships get the lowest weight the next line allows, whatever the file says. Other models keep
    // theirs, except that -1200, say, is raised to -999.
    if (Kind == 2) Weight = -999;
    Weight = std::max(-999, Weight);
    if (Kind == 0) WindGauge = false;
    // A negative family names nothing; it reads as family 1, which falls
    // into the same class.
    if (Family < 0) {
        error("has an Erroneous Family (Value corrected to 1)");
        Family = 1;
    }
}

// ---------------------------------------------------------------------------
// TModels

TModels::TModels(const std::string& folder) : TCachedDefList(Rules, CacheRules) {
    LoadCached(folder);
}

std::string TModels::FingerprintExtra() const {
    return modelcache::ModelsFingerprintExtra();
}

// Covers the whole list, so a text that a model copied unresolved from its template is resolved in
// both of them.
void TModels::ResolveDisplayTexts(int32_t language) {
    // The shown texts were read as written: resolve them (and strip the
    // accents of what an alias brought in).
    for (const auto& item : items_) {
        auto& m = static_cast<TModel&>(*item);
        m.Name = modelcache::ResolveDisplayText(m.Name, language);
        m.SetShortName(modelcache::ResolveDisplayText(m.ShortName, language));
        m.Text = modelcache::ResolveDisplayText(m.Text, language);
        m.Title = modelcache::ResolveDisplayText(m.Title, language);
    }
}

void TModels::ReadFiles(const std::vector<std::string>& files) {
    const bool cacheOn = Settings().sysCachedModels;

    // Templates are found through a UID map; every UID in the list is in it.
    std::unordered_map<int32_t, TModel*> byUID;
    StartScan(static_cast<int32_t>(files.size()));
    // Makes one model: checks its UID, enters it in the list and the map, then reads its keys. A
    // refused UID drops the file, and nothing is added or counted.
    auto addModel = [&](const TModelSource& src, const TModel* tpl) {
        const std::string* uidText = src.Resolved.Find("UID");
        int32_t uid = NoValue;
        if (!AcceptUID(uidText ? *uidText : std::string(), src.Path, uid)) return;
        auto owned = std::make_unique<TModel>();
        TModel* m = owned.get();
        m->UID = uid;
        Add(std::move(owned));
        // Makes the model available as a template. The map's pointer stays valid while the list
        // grows, because the model itself is on the heap and does not move.
        byUID.emplace(uid, m);
        TModelReader(*m, src, tpl).Read();
        ++info_.LoadedCount;
    };

    // Nothing is raised to the caller: a failure ends the file loop, logged
    // with the file it was reading, and the list is finished as it stands.
    std::string current;
    try {
        // Pass 1: models without a template, in file order. The templated ones
        // wait, already read, for pass 2.
        std::vector<TModelSource> pending;
        for (const std::string& path : files) {
            TModelSource src;
            current = path;
            if (!readSource(path, cacheOn, src)) continue;
            if (src.TemplateUID == -1)
                addModel(src, nullptr);
            else
                pending.push_back(std::move(src));
        }
        // Pass 2, in file order, round after round: a model is read once its
        // template is loaded, so a template later in the file list (itself
        // templated) still serves.
        for (bool progress = true; progress && !pending.empty();) {
            // Another round needs at least one model taken from the waiting ones, so the loop
            // ends. With files C (template B), B (template A) and A, pass 1 loads A, the first
            // round passes over C and loads B, and the second loads C.
            progress = false;
            std::vector<TModelSource> waiting;
            for (TModelSource& src : pending) {
                auto it = byUID.find(src.TemplateUID);
                if (it == byUID.end()) {
                    waiting.push_back(std::move(src));
                    continue;
                }
                // This file was read in pass 1, so its path is set again for the log to name the
                // right one if building the model fails.
                current = src.Path;
                addModel(src, it->second);
                progress = true;
            }
            pending = std::move(waiting);
        }
        // A template that names no loaded model (or a ring of templates): the
        // model is read with the defaults of its keys.
        for (const TModelSource& src : pending) {
            AddToLog(
                {"TListModels.Create", "Template not found in the database, as indicated in file",
                 src.Path, src.TemplateUID},
                lsError, loPadFirst, MainChannel);
            // No new round follows: a model whose template is itself read in this loop gets the
            // defaults too, whatever the order.
            addModel(src, nullptr);
        }
    } catch (const std::exception& e) {
        LogScanException(e.what(), current, 0);
    }
    // Placed after the handler so that the parser's lines are dropped after a failed scan as well.
    TFileParser::ForgetCache();

    LogSummary(info_.LoadedCount, info_.FileCount);
}

void TModels::FinishLoad(bool fromCache) {
    if (fromCache) {
        // A cached model gets the checks of a model read from its file.
        for (const auto& item : items_) {
            auto& m = static_cast<TModel&>(*item);
            for (size_t a = 0; a < m.Abilities.size(); ++a) {
                TAbiModel& holder = *m.Abilities[a];
                // A cached holder is linked again through its UID, as readAbility does for a model
                // read from its file.
                holder.Definition = AbiDefs().Get(holder.AbilityUID);
                if (!holder.Definition) {
                    AddToLog({"TListModels.Create ", "Wrong abilities definition for model", m.UID,
                              m.Name},
                             lsCritical, loPadFirst, MainChannel);
                    // Keeps the abilities before the bad one, as readAbilities does: of four with
                    // the third bad, two remain. The break must follow, for holder refers to an
                    // element that is now gone.
                    m.Abilities.resize(a);
                    break;
                }
            }
            m.Create(true);
        }
    }
    if (Settings().FullDebug) {
        bool anyRole = false;
        for (const auto& item : items_) {
            const auto& m = static_cast<const TModel&>(*item);
            if (m.AIRole_Raider != 0 || m.AIRole_Skirmisher != 0 || m.AIAffinity != -1) {
                anyRole = true;
                break;
            }
        }
        if (!anyRole)
            AddToLog({"TListModels.Create",
                      "No models have an AIRole Raider or Skirmisher, this sounds suspicious! "
                      "(used to check if a leader allows structure burning & Help the AI for some "
                      "missions)"},
                     lsInfo, loPadFirst, MainChannel);
    }
    // Sorting comes before the check, since position and UID must agree: Get uses the UID as an
    // index.
    SortByUID();
    VerifyUIDs = true;
    info_.ChecksPassed = CheckDatas();
    if (!info_.ChecksPassed) TerminateOnFailedCheck("Models.LoadFromFile");
}

// Takes the UID as the position in the list. A UID too high, one below 0 and a position holding
// another UID are each logged and give null. In an empty list 0 is already too high.
TModel* TModels::Get(int32_t uid) const {
    if (uid > Count() - 1) {
        AddToLog({"TListModels.Get", "Model UID", uid, "too high"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    if (uid < 0) {
        AddToLog({"TListModels.Get", "Model UID", uid, "too low"}, lsCritical, loPadFirst,
                 MainChannel);
        return nullptr;
    }
    TModel* m = At(uid);
    if (VerifyUIDs && m->UID != uid) {
        AddToLog({"TListModels.Get",
                  "Data container for models definitions has some discrepancies, for UID", uid},
                 lsCritical, loPadFirst, MainChannel);
        return nullptr;
    }
    return m;
}

// Unlike Get it logs nothing and finds a model that is out of place. The position is tried first,
// so a UID at its own place needs no search.
TModel* TModels::Find(int32_t uid) const {
    TModel* m = At(uid);
    if (m && m->UID == uid) return m;
    // A list whose numbering failed: look the UID up.
    for (const auto& item : items_)
        if (item->UID == uid) return static_cast<TModel*>(item.get());
    return nullptr;
}

// Follows TechUpg until -1: from 10 to 11 to 12, where 12 has no upgrade, it returns 12. When the
// chain is broken it logs that and returns the last model reached, so the result is null only for
// a null argument.
TModel* TModels::GetLastTechModel(TModel* model) const {
    if (!model) return nullptr;
    TModel* m = model;
    auto report = [&](const TLogValues& tail) {
        TLogValues values{"TListModels.GetLastTechModel", "Model UID", model->UID};
        values.insert(values.end(), tail.begin(), tail.end());
        AddToLog(values, DefCheckSeverity(), loPadFirst, MainChannel);
    };
    // A chain has at most Count links; a longer walk is going round a loop.
    for (int32_t steps = 0; m->TechUpg != -1; ++steps) {
        if (m->TechUpg == m->UID) {
            report({"Self Referencing in the TechUpg data"});
            break;
        }
        TModel* n = Find(m->TechUpg);
        if (!n) {
            report({"TechUpg names no model:", m->TechUpg});
            break;
        }
        // Two models naming each other are caught as soon as one is reached, longer loops by the
        // number of steps. m has not moved yet, so the refused model is not the one returned.
        if (n->TechUpg == m->UID || steps >= Count()) {
            report({"Circular Reference in the TechUpg data"});
            break;
        }
        m = n;
    }
    return m;
}

bool TModels::CheckDatas() {
    // Every entry out of place is reported, not only the first.
    const bool ok = CheckNumbering([](int32_t, const TUIDObject& m) {
        AddToLog({"Models.CheckDatas", "The entry", m.UID, m.Name, "has an erroneous UID"},
                 lsCritical, loPadFirst, MainChannel);
        return true;
    });
    // Walked for the log messages alone: the results are dropped, and a broken upgrade chain does
    // not make the check fail.
    for (int32_t i = 0; i < Count(); ++i) GetLastTechModel(At(i));
    return ok;
}

// ---------------------------------------------------------------------------
// The process-wide list

TModels& CreateModels(const std::string& folder) {
    auto& slot = modelsSlot();
    // The old list is destroyed before the new one is built, so pointers into it are invalid from
    // here on. While the new list loads the slot is empty, and code running then cannot reach the
    // models through GameDB().
    slot.reset();
    slot = std::make_unique<TModels>(folder);
    return *slot;
}
