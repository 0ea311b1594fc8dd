// The combat gauge of the hosting screen, on the widget set: while a turn
// is resolved and the host's pause screen is up, the battle round the
// engine shows (both sides' commanders, banners, strengths and trenches,
// the day, the range, the balance picture and the last rounds' narrative).
// It keeps no state: the view export refreshes it every frame from the
// engine's gauge record, and most of it goes through data-set slots the
// form binds.
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TOrbMainForm;
struct TCombatGaugeInfos;

class TGUICombatGauge : public TGUIWindow {
public:
    TGUICombatGauge();

    // The balance picture: "NothingBitmap.bmp" for 0, else "CombatGauge_"
    // and the first of 5, 10 .. 100 not below the balance (100 above it),
    // in three digits.
    static std::string GetGaugeImage(int32_t balance);
    // The gauge record's round: nothing while it shows no region.
    void Update(const TCombatGaugeInfos& infos);
    // The engine's current record.
    void Update() override;

    TOrbMainForm* Form = nullptr;
    // Narrative lines of mode 2: the form's first storage value, 9 when it
    // is not above 0.
    int32_t LineCount = 9;
    // The form's second storage value: 1 writes the lines on the older
    // "MESSAGES" screen, 2 into slot 645, any other shows none.
    int32_t Mode = 0;
};
