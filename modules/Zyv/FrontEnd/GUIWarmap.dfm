// The strategic war map: the title, the map picture on which the window
// lays out one marker per stack (and, with the map tools, the pulsing
// stamps of the region under the mouse and its neighbours), four filter
// buttons and the name of the filter in force. The first storage value is
// the scale (thousandths of map units per pixel) when the map picture is
// missing.
object GUIWarmap: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIWarmap'
  ClientHeight = 420
  ClientWidth = 520
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 8
    Width = 480
    Height = 20
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object imgWarmap: TOrbImageD
    Left = 20
    Top = 36
    Width = 481
    Height = 341
    Image = 'WarmapPicture.png'
  end
  object btnFilter1: TOrbButtonD
    Left = 20
    Top = 386
    Width = 32
    Height = 24
    DefaultImage = 'WarmapFilter1.png'
  end
  object btnFilter2: TOrbButtonD
    Left = 56
    Top = 386
    Width = 32
    Height = 24
    DefaultImage = 'WarmapFilter2.png'
  end
  object btnFilter3: TOrbButtonD
    Left = 92
    Top = 386
    Width = 32
    Height = 24
    DefaultImage = 'WarmapFilter3.png'
  end
  object btnFilter4: TOrbButtonD
    Left = 128
    Top = 386
    Width = 32
    Height = 24
    DefaultImage = 'WarmapFilter4.png'
  end
  object lbFilterSelected: TOrbLabelD
    Left = 172
    Top = 390
    Width = 328
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIWarmapBack.png'
    GameState = stWarmap
    Layer = 172
    uid = 52100
    za_storageval1 = 20000
  end
end
