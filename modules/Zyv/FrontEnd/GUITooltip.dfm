// The tooltip window: a dark translucent box (storage value 1, the box
// colour r|g|b|a) whose one label takes the tooltip's lines, in the colour
// of every tooltip's plain text.
object GUITooltip: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUITooltip'
  ClientHeight = 20
  ClientWidth = 100
  object lb1: TOrbLabelD
    Left = 5
    Top = 0
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    MultiLines = True
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    GameState = stGUITooltip
    OrbAnchors = aaTopLeft
    Layer = 200
    za_storageval1 = 24|20|14|210
  end
end
