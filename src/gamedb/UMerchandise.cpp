/*
 * Loads the merchandises, records which of them play the asset roles, and looks them up by marker,
 * display id or index. Loading resets the module-wide AssetMercs(), reads the files, corrects
 * conversion targets and then sets the role indexes, which the Get...Merc methods of the header
 * use as list positions.
 */
#include "gamedb/UMerchandise.h"

#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "platform/Text.h"

bool TMerchandise::HasAttribute(const std::string& text) const {
    return Attributes.find(text) != std::string::npos;
}

bool TMerchandise::IsAsset() const {
    return plat::asciiUpper(Attributes).find("ASSET") != std::string::npos;
}

// ---------------------------------------------------------------------------
// TMerchandises

TMerchandises::TMerchandises(const std::string& folder) : TDefList(Rules) {
    // Must come before the load: a marker that no merchandise of this folder carries would
    // otherwise keep the index of an earlier list.
    AssetMercs() = TAssetMercs{};
    LoadFromFile(folder);
    Title = "Merchandises Definitions";
}

void TMerchandises::LoadFromFile(const std::string& folder) {
    bool numbered = LoadFolder(folder, [](TMerchandise& m, const TDefFile& f) {
        // Integers without a default of their own take 0 when the file
        // holds no number (logged), never the no-value marker.
        m.Kind = f.IntRequired("Kind", 0);
        m.Name = f.Text("Name");
        m.Text = f.Text("Text");
        m.RawName = f.Text("Name");
        // Absent, the field keeps the 0 of a new merchandise and IntRequired is not called.
        // Contentment and IntrinsicProdCoeff work alike.
        if (f.Has("PercentUse")) m.PercentUse = f.IntRequired("PercentUse", 0);
        if (f.Has("Contentment")) m.Contentment = f.IntRequired("Contentment", 0);
        m.Price = f.IntRequired("Price", 0);
        m.CanTrade = f.Flag("CanTrade", "", true);
        m.Immaterial = f.Flag("Immaterial", "", true);
        m.DisplayTab = f.Int("DisplayTab", 0);
        if (f.Has("IntrinsicProdCoeff"))
            m.IntrinsicProdCoeff = f.IntRequired("IntrinsicProdCoeff", 0);
        m.MilitaryUsage = f.Int("MilitaryUsage", 0);
        m.AIStockpileCoeff = f.Int("AIStockpileCoeff", 100);
        // Needs AIStockpileCoeff read just before. With neither key the two are 100 and 50; a
        // stockpile value of 75 gives 37.
        m.AIMaintainCoeff = f.Int("AIMaintainCoeff", m.AIStockpileCoeff / 2);
        m.GenericDisplayID = f.Int("GenericDisplayID", 0);
        m.ConvertToMerc = f.Int("ConvertToMerc", -1);
        m.MaxConversionPerc = f.Int("MaxConversionPerc", 0);
        m.ImageSmall = f.Text("ImageSmall");
        m.ImageMedium = f.Text("ImageMedium");
        m.Attributes = f.Text("Attributes");
        return true;
    });
    // A conversion target is a merchandise index the economy follows.
    for (int32_t i = 0; i < Count(); ++i) {
        // Runs after the whole folder is read, because the bound is the final count: among 30
        // merchandises, 0 to 29 are kept and 30 becomes -1.
        TMerchandise* m = At(i);
        if (m->ConvertToMerc != -1 && (m->ConvertToMerc < 0 || m->ConvertToMerc >= Count())) {
            AddToLog({"TMerchandises.LoadFromFile", "ConvertToMerc out of range, set to -1 for UID",
                      m->UID, m->ConvertToMerc},
                     DefCheckSeverity(), loPadFirst, MainChannel);
            m->ConvertToMerc = -1;
        }
    }
    // The indexes are list positions, so they are set just when the loader reports sound
    // numbering; otherwise they stay at -1.
    if (numbered) setAssetMarkers();
}

void TMerchandises::setAssetMarkers() const {
    TAssetMercs& indexes = AssetMercs();
    for (int32_t i = 0; i < Count(); ++i) {
        const TMerchandise* m = At(i);
        // When several merchandises carry one marker, the last in index order is recorded.
        for (const TAssetMarkerRow& row : AssetMarkerRows)
            if (m->HasAttribute(row.Marker)) indexes.*(row.Index) = i;
    }
    for (const TAssetMarkerRow& row : AssetMarkerRows)
        if (row.MissingMessage && indexes.*(row.Index) == -1)
            AddToLog({"TMerchandises.LoadFromFile", row.MissingMessage}, lsCritical, loPadFirst,
                     MainChannel);
}

TMerchandise* TMerchandises::GetByAttribute(const std::string& text) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->HasAttribute(text)) return At(i);
    return nullptr;
}

TMerchandise* TMerchandises::GetByDisplayID(int32_t id) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (At(i)->GenericDisplayID == id) return At(i);
    return nullptr;
}

std::string MerchandiseName(int32_t index) {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TMerchandise* m = mercs ? mercs->At(index) : nullptr;
    return m ? m->Name : std::string();
}
