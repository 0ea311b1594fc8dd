// The structures standing in one region: a title, the arrows and five
// plates (four at 1024 pixels), each a back in the owner's colour, the
// structure's picture, a name plate (a progress plate while it is built)
// with the name, and the selector above it. It takes the place of the
// stack panel and the inspector at the bottom of the screen.
// Storage values: 1 the plates shown at the five screen classes (the last
// also the highest slot).
object GUIStructuresPanel: TMainForm
  Left = 330
  Top = 0
  Caption = 'GUIStructuresPanel'
  ClientHeight = 150
  ClientWidth = 600
  object lbRegionTitle: TOrbLabelD
    Left = 60
    Top = 6
    Width = 480
    Height = 16
    FontId = '0'
    FontColor = 255|255|255|255
  end
  object btnArrowLeft: TOrbButtonD
    Left = 30
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowLeft.png'
  end
  object btnArrowRight: TOrbButtonD
    Left = 566
    Top = 64
    Width = 24
    Height = 24
    DefaultImage = 'SP_ArrowRight.png'
  end
  object imgSelector00: TOrbImageD
    Left = 60
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack0: TOrbButtonD
    Left = 60
    Top = 34
    Width = 90
    Height = 78
  end
  object btnStructure0: TOrbButtonD
    Left = 81
    Top = 38
    Width = 48
    Height = 36
    LevelOffset = 1
  end
  object btnStructurePlate0: TOrbButtonD
    Left = 60
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbStructure0: TOrbLabelD
    Left = 64
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector01: TOrbImageD
    Left = 160
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack1: TOrbButtonD
    Left = 160
    Top = 34
    Width = 90
    Height = 78
  end
  object btnStructure1: TOrbButtonD
    Left = 181
    Top = 38
    Width = 48
    Height = 36
    LevelOffset = 1
  end
  object btnStructurePlate1: TOrbButtonD
    Left = 160
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbStructure1: TOrbLabelD
    Left = 164
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector02: TOrbImageD
    Left = 260
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack2: TOrbButtonD
    Left = 260
    Top = 34
    Width = 90
    Height = 78
  end
  object btnStructure2: TOrbButtonD
    Left = 281
    Top = 38
    Width = 48
    Height = 36
    LevelOffset = 1
  end
  object btnStructurePlate2: TOrbButtonD
    Left = 260
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbStructure2: TOrbLabelD
    Left = 264
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector03: TOrbImageD
    Left = 360
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack3: TOrbButtonD
    Left = 360
    Top = 34
    Width = 90
    Height = 78
  end
  object btnStructure3: TOrbButtonD
    Left = 381
    Top = 38
    Width = 48
    Height = 36
    LevelOffset = 1
  end
  object btnStructurePlate3: TOrbButtonD
    Left = 360
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbStructure3: TOrbLabelD
    Left = 364
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object imgSelector04: TOrbImageD
    Left = 460
    Top = 30
    Width = 90
    Height = 4
  end
  object btnBack4: TOrbButtonD
    Left = 460
    Top = 34
    Width = 90
    Height = 78
  end
  object btnStructure4: TOrbButtonD
    Left = 481
    Top = 38
    Width = 48
    Height = 36
    LevelOffset = 1
  end
  object btnStructurePlate4: TOrbButtonD
    Left = 460
    Top = 94
    Width = 90
    Height = 18
    LevelOffset = 1
  end
  object lbStructure4: TOrbLabelD
    Left = 464
    Top = 96
    Width = 82
    Height = 14
    FontId = '6'
    FontColor = 0|0|0|255
    LevelOffset = 2
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'StructuresPanelBack.png'
    GameState = stGUIStructuresPanel
    OrbAnchors = aaDownLeft
    Layer = 160
    uid = 50118
    za_storageval1 = 4|5|5|5|5
  end
end
