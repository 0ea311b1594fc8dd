// The scroll bar: shows and drives the scroll position of its main form. It
// keeps no position of its own: the cursor is placed from the form's
// ScrollPos in the range ScrollRowCount - ScrollVisibleRows, dragging it (or
// pressing the track) writes ScrollPos and calls the form's OnScrollChange,
// and its arrows call the form's OnScrollUp and OnScrollDown, once a click.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbImage.h"

class TOrbScrollBar : public TOrbDxComponent {
public:
    TOrbScrollBar();
    ~TOrbScrollBar() override;
    TOrbWidgetKind Kind() const override { return TOrbWidgetKind::ScrollBar; }

    static std::unique_ptr<TOrbDxComponent> CreateFromDefinition(TDfmReader& reader);

    void SetScrollBarBgImage(const std::string& name) { ScrollBarBg->SetImage(name); }
    void SetUpArrowDefaultImage(const std::string& n) { UpArrowButton->SetDefaultImage(n); }
    void SetUpArrowOverImage(const std::string& n) { UpArrowButton->SetOverImage(n); }
    void SetUpArrowDownImage(const std::string& n) { UpArrowButton->SetDownImage(n); }
    void SetUpArrowDisaImage(const std::string& n) { UpArrowButton->SetDisaImage(n); }
    void SetDownArrowDefaultImage(const std::string& n) { DownArrowButton->SetDefaultImage(n); }
    void SetDownArrowOverImage(const std::string& n) { DownArrowButton->SetOverImage(n); }
    void SetDownArrowDownImage(const std::string& n) { DownArrowButton->SetDownImage(n); }
    void SetDownArrowDisaImage(const std::string& n) { DownArrowButton->SetDisaImage(n); }
    void SetCursorDefaultImage(const std::string& n) { ScrollBarCursor->SetDefaultImage(n); }
    void SetCursorOverImage(const std::string& n) { ScrollBarCursor->SetOverImage(n); }
    void SetCursorDownImage(const std::string& n) { ScrollBarCursor->SetDownImage(n); }
    void SetCursorDisaImage(const std::string& n) { ScrollBarCursor->SetDisaImage(n); }

    // The mouse test of the track, once a frame.
    void CheckTrack();
    // Layout and event wiring of the parts, once a frame.
    void UpdateChildren();
    void CursorDrag(TOrbDxComponent& sender, const TPoint& press, const TPoint& current);
    void CursorLost(TOrbDxComponent& sender);
    void CursorUp(TOrbDxComponent& sender);

    // Background, up arrow, down arrow and cursor, in drawing order.
    std::array<TOrbDxComponent*, 4> Parts() const;
    void ForEachPart(const std::function<void(const TOrbDxComponent&)>& visit) const override {
        for (const TOrbDxComponent* part : Parts()) visit(*part);
    }
    // The form's scroll range (rows less visible rows); 0 without a form.
    int32_t Range() const;

    int32_t Max = 100;
    int32_t Min = 0;
    int32_t Position = 0;
    std::unique_ptr<TOrbImage> ScrollBarBg;
    std::unique_ptr<TOrbGraphicButton> UpArrowButton;
    std::unique_ptr<TOrbGraphicButton> DownArrowButton;
    std::unique_ptr<TOrbGraphicButton> ScrollBarCursor;
    uint8_t BarKind = 0;  // 0 horizontal, 1 vertical
    int32_t TrackEnd = 0;
    int32_t TrackStart = 0;
    bool Dragging = false;

protected:
    void DrawKind(TListThings& things) override;

private:
    void endDrag();
};
