#include "shell/UGameSimDisplay.h"

#include <memory>

TGameElt* AddGME(TListThings& things, int32_t x, int32_t y, int32_t uid, uint8_t red, uint8_t green,
                 uint8_t blue, uint8_t alpha, bool clickable, int32_t animPhase,
                 int32_t frontEndUID, int32_t z, int32_t subspaceUID, int32_t heading,
                 const std::string& bitmap, const std::string& tag, int32_t parentUID,
                 int32_t superParentUID) {
    auto elt = std::make_unique<TGameElt>(MakeThingStruc(&things, x, y, uid, frontEndUID,
                                                         subspaceUID, heading, bitmap, z, animPhase,
                                                         clickable, red, green, blue, alpha));
    elt->ElementType = tag;
    elt->ParentUID = parentUID;
    elt->SuperParentUID = superParentUID;
    return things.Adopt(std::move(elt));
}

TGameElt* AddPlainGME(TListThings& things, int32_t x, int32_t y, uint8_t red, uint8_t green,
                      uint8_t blue, uint8_t alpha, int32_t frontEndUID, int32_t animPhase,
                      int32_t z, const std::string& bitmap) {
    return AddGME(things, x, y, -1, red, green, blue, alpha, false, animPhase, frontEndUID, z, -1,
                  -1, bitmap, "{None}", -1, -1);
}
