// Provisional: see UFrontStandIns.h.
#include "shell/UFrontStandIns.h"

#include <SDL.h>

#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Global.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"

void TDataParser::GSExport(TRenderInfos& infos) {
    ++Exports;
    const THost* host = GameHost();
    if (host && host->Busy())
        infos.TargetFPS = 100;
    else if (!Settings().CPUThrottling)
        infos.TargetFPS = 25;
}
void TDataParser::ExportData() {}
void TDataParser::OnMouseDown(int32_t, uint8_t, int32_t, int32_t) {}
void TDataParser::OnMouseUp(int32_t, uint8_t, int32_t, int32_t) {}
void TDataParser::OnMouseMove(uint8_t, int32_t, int32_t) {}

void TRenderer::RenderFrame() {
    ++RenderedFrames;
    ++RenderInfos.FrameCount;
    plat::front::TWindow* window = plat::front::MainWindow();
    if (!window || !window->IsOpen() || !window->Renderer()) return;
    SDL_Renderer* r = window->Renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    window->Present();
}
void TRenderer::KeyDown(int32_t, uint8_t) {
    ++KeysDown;
}
void TRenderer::KeyUp(int32_t, uint8_t) {
    ++KeysUp;
}
void TRenderer::MouseDown(int32_t, uint8_t, int32_t, int32_t) {
    ++MouseEvents;
}
void TRenderer::MouseUp(int32_t, uint8_t, int32_t, int32_t) {
    ++MouseEvents;
}
void TRenderer::MouseMove(uint8_t, int32_t, int32_t) {
    ++MouseEvents;
}
void TRenderer::MouseWheel(uint8_t, int32_t, int32_t, int32_t) {
    ++MouseEvents;
}

bool TGameStatesHandler::HandleKey(int32_t, uint8_t) {
    ++KeysOffered;
    return false;
}
void TGameStatesHandler::HandleChar(char) {}
void TGameStatesHandler::SetYesNoDialog(bool open, int32_t purpose) {
    if (!open) return;
    QuestionPurpose = purpose;
    ++QuestionsAsked;
}

TGameStatesHandler& GameStates() {
    return plat::Global<TGameStatesHandler>();
}
