// What a combined unit is made of, one plate per component, shown while
// the pointer rests on a unit's symbol in the stack panel.
// Storage value 2: the ability icons a plate.
object GUICombiUnits: TMainForm
  Left = 530
  Top = 180
  Caption = 'GUICombiUnits'
  ClientHeight = 120
  ClientWidth = 400
  object lbTitle: TOrbLabelD
    Left = 8
    Top = 4
    Width = 384
    Height = 14
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnBack0: TOrbButtonD
    Left = 8
    Top = 22
    Width = 90
    Height = 78
  end
  object btnUnit0: TOrbButtonD
    Left = 12
    Top = 26
    Width = 40
    Height = 40
  end
  object btnNATO0: TOrbButtonD
    Left = 56
    Top = 26
    Width = 28
    Height = 20
  end
  object imgNatoBack00_0: TOrbImageD
    Left = 54
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato00_0: TOrbImageD
    Left = 54
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack00_1: TOrbImageD
    Left = 68
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato00_1: TOrbImageD
    Left = 68
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack00_2: TOrbImageD
    Left = 82
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato00_2: TOrbImageD
    Left = 82
    Top = 62
    Width = 12
    Height = 12
  end
  object btnUnitPlate0: TOrbButtonD
    Left = 8
    Top = 82
    Width = 90
    Height = 18
  end
  object lbUnit0: TOrbLabelD
    Left = 12
    Top = 84
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object btnBack1: TOrbButtonD
    Left = 104
    Top = 22
    Width = 90
    Height = 78
  end
  object btnUnit1: TOrbButtonD
    Left = 108
    Top = 26
    Width = 40
    Height = 40
  end
  object btnNATO1: TOrbButtonD
    Left = 152
    Top = 26
    Width = 28
    Height = 20
  end
  object imgNatoBack01_0: TOrbImageD
    Left = 150
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato01_0: TOrbImageD
    Left = 150
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack01_1: TOrbImageD
    Left = 164
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato01_1: TOrbImageD
    Left = 164
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack01_2: TOrbImageD
    Left = 178
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato01_2: TOrbImageD
    Left = 178
    Top = 62
    Width = 12
    Height = 12
  end
  object btnUnitPlate1: TOrbButtonD
    Left = 104
    Top = 82
    Width = 90
    Height = 18
  end
  object lbUnit1: TOrbLabelD
    Left = 108
    Top = 84
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object btnBack2: TOrbButtonD
    Left = 200
    Top = 22
    Width = 90
    Height = 78
  end
  object btnUnit2: TOrbButtonD
    Left = 204
    Top = 26
    Width = 40
    Height = 40
  end
  object btnNATO2: TOrbButtonD
    Left = 248
    Top = 26
    Width = 28
    Height = 20
  end
  object imgNatoBack02_0: TOrbImageD
    Left = 246
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato02_0: TOrbImageD
    Left = 246
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack02_1: TOrbImageD
    Left = 260
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato02_1: TOrbImageD
    Left = 260
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack02_2: TOrbImageD
    Left = 274
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato02_2: TOrbImageD
    Left = 274
    Top = 62
    Width = 12
    Height = 12
  end
  object btnUnitPlate2: TOrbButtonD
    Left = 200
    Top = 82
    Width = 90
    Height = 18
  end
  object lbUnit2: TOrbLabelD
    Left = 204
    Top = 84
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object btnBack3: TOrbButtonD
    Left = 296
    Top = 22
    Width = 90
    Height = 78
  end
  object btnUnit3: TOrbButtonD
    Left = 300
    Top = 26
    Width = 40
    Height = 40
  end
  object btnNATO3: TOrbButtonD
    Left = 344
    Top = 26
    Width = 28
    Height = 20
  end
  object imgNatoBack03_0: TOrbImageD
    Left = 342
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato03_0: TOrbImageD
    Left = 342
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack03_1: TOrbImageD
    Left = 356
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato03_1: TOrbImageD
    Left = 356
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNatoBack03_2: TOrbImageD
    Left = 370
    Top = 62
    Width = 12
    Height = 12
  end
  object imgNato03_2: TOrbImageD
    Left = 370
    Top = 62
    Width = 12
    Height = 12
  end
  object btnUnitPlate3: TOrbButtonD
    Left = 296
    Top = 82
    Width = 90
    Height = 18
  end
  object lbUnit3: TOrbLabelD
    Left = 300
    Top = 84
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'CombiUnitsBack.png'
    GameState = stGUICombiUnits
    OrbAnchors = aaDownLeft
    Layer = 170
    uid = 50116
    zb_storageval2 = 3
  end
end
