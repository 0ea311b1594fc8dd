// The user-path window: built like the status window; nothing opens it.
object GUIChangeUserPath: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIChangeUserPath'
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
  end
  object FormData: TOrbDxFormDataD
    GameState = stGUIChangeUserPath
    OrbAnchors = aaCenterCenter
    Layer = 185
    uid = 50091
  end
end
