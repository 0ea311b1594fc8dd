// The status line's window: one label that shows the status message on
// up to two lines, above the bottom panels (170 pixels high), clear of
// their titles.
object GUIStatusMsg: TMainForm
  Left = 0
  Top = 176
  Caption = 'GUIStatusMsg'
  ClientHeight = 44
  ClientWidth = 480
  object lbTitle: TOrbLabelD
    Left = 10
    Top = 6
    Width = 460
    Height = 34
    Alignment = taCenter
    FontId = '0'
    FontColor = 250|236|196|255
    MultiLines = True
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    GameState = stGUIStatusMsg
    OrbAnchors = aaDownCenter
    Layer = 185
  end
end
