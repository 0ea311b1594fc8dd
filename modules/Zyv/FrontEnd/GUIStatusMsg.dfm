// The status line's window: one label that shows the status message,
// 200 pixels above the bottom edge, clear of the bottom panels.
object GUIStatusMsg: TMainForm
  Left = 0
  Top = 110
  Caption = 'GUIStatusMsg'
  ClientHeight = 28
  ClientWidth = 480
  object lbTitle: TOrbLabelD
    Left = 10
    Top = 6
    Width = 460
    Height = 18
    Alignment = taCenter
    FontId = '0'
    FontColor = 250|236|196|255
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    GameState = stGUIStatusMsg
    OrbAnchors = aaDownCenter
    Layer = 185
  end
end
