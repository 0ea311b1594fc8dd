// The progress ring's strip at the top of the screen while a turn is
// resolved. Storage values: 1 the ring's start "left|top", 2 the pixels
// it moves a step, 3 the steps that the computer players' 100 % span.
object GUIProgress: TMainForm
  Left = 0
  Top = 40
  Caption = 'GUIProgress'
  ClientHeight = 40
  ClientWidth = 420
  object imgRing: TOrbImageD
    Left = 10
    Top = 4
    Width = 32
    Height = 32
    Image = 'ProgressRing.png'
  end
  object FormData: TOrbDxFormDataD
    GameState = stProgress
    OrbAnchors = aaTopCenter
    Layer = 190
    za_storageval1 = 10|4
    zb_storageval2 = 32
    zc_storageval3 = 12
  end
end
