// The army outliner: four expanded command entries (leader portrait,
// flag in the leader's colour, star, name, nationality badge and four
// corps buttons), then three compact name-only entries. On a screen up
// to 800 pixels high the window uses three expanded entries and stacks
// the compact ones from the fourth face's top.
object GUIArmyOutliner: TMainForm
  Left = 0
  Top = 72
  Caption = 'GUIArmyOutliner'
  ClientHeight = 342
  ClientWidth = 192
  object btLeaderColor01: TOrbButtonD
    Left = 0
    Top = 4
    Width = 16
    Height = 64
  end
  object btLeaderBack01: TOrbButtonD
    Left = 16
    Top = 4
    Width = 172
    Height = 64
  end
  object btLeaderFace01: TOrbButtonD
    Left = 20
    Top = 12
    Width = 40
    Height = 48
  end
  object btLeaderStar01: TOrbButtonD
    Left = 168
    Top = 8
    Width = 16
    Height = 16
  end
  object lbLeaderName01: TOrbLabelD
    Left = 66
    Top = 10
    Width = 98
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgLeaderBadge01: TOrbImageD
    Left = 66
    Top = 28
    Width = 16
    Height = 10
  end
  object btCorps0101: TOrbButtonD
    Left = 66
    Top = 44
    Width = 20
    Height = 16
  end
  object btCorps0102: TOrbButtonD
    Left = 90
    Top = 44
    Width = 20
    Height = 16
  end
  object btCorps0103: TOrbButtonD
    Left = 114
    Top = 44
    Width = 20
    Height = 16
  end
  object btCorps0104: TOrbButtonD
    Left = 138
    Top = 44
    Width = 20
    Height = 16
  end
  object btLeaderColor02: TOrbButtonD
    Left = 0
    Top = 72
    Width = 16
    Height = 64
  end
  object btLeaderBack02: TOrbButtonD
    Left = 16
    Top = 72
    Width = 172
    Height = 64
  end
  object btLeaderFace02: TOrbButtonD
    Left = 20
    Top = 80
    Width = 40
    Height = 48
  end
  object btLeaderStar02: TOrbButtonD
    Left = 168
    Top = 76
    Width = 16
    Height = 16
  end
  object lbLeaderName02: TOrbLabelD
    Left = 66
    Top = 78
    Width = 98
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgLeaderBadge02: TOrbImageD
    Left = 66
    Top = 96
    Width = 16
    Height = 10
  end
  object btCorps0201: TOrbButtonD
    Left = 66
    Top = 112
    Width = 20
    Height = 16
  end
  object btCorps0202: TOrbButtonD
    Left = 90
    Top = 112
    Width = 20
    Height = 16
  end
  object btCorps0203: TOrbButtonD
    Left = 114
    Top = 112
    Width = 20
    Height = 16
  end
  object btCorps0204: TOrbButtonD
    Left = 138
    Top = 112
    Width = 20
    Height = 16
  end
  object btLeaderColor03: TOrbButtonD
    Left = 0
    Top = 140
    Width = 16
    Height = 64
  end
  object btLeaderBack03: TOrbButtonD
    Left = 16
    Top = 140
    Width = 172
    Height = 64
  end
  object btLeaderFace03: TOrbButtonD
    Left = 20
    Top = 148
    Width = 40
    Height = 48
  end
  object btLeaderStar03: TOrbButtonD
    Left = 168
    Top = 144
    Width = 16
    Height = 16
  end
  object lbLeaderName03: TOrbLabelD
    Left = 66
    Top = 146
    Width = 98
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgLeaderBadge03: TOrbImageD
    Left = 66
    Top = 164
    Width = 16
    Height = 10
  end
  object btCorps0301: TOrbButtonD
    Left = 66
    Top = 180
    Width = 20
    Height = 16
  end
  object btCorps0302: TOrbButtonD
    Left = 90
    Top = 180
    Width = 20
    Height = 16
  end
  object btCorps0303: TOrbButtonD
    Left = 114
    Top = 180
    Width = 20
    Height = 16
  end
  object btCorps0304: TOrbButtonD
    Left = 138
    Top = 180
    Width = 20
    Height = 16
  end
  object btLeaderColor04: TOrbButtonD
    Left = 0
    Top = 208
    Width = 16
    Height = 64
  end
  object btLeaderBack04: TOrbButtonD
    Left = 16
    Top = 208
    Width = 172
    Height = 64
  end
  object btLeaderFace04: TOrbButtonD
    Left = 20
    Top = 216
    Width = 40
    Height = 48
  end
  object btLeaderStar04: TOrbButtonD
    Left = 168
    Top = 212
    Width = 16
    Height = 16
  end
  object lbLeaderName04: TOrbLabelD
    Left = 66
    Top = 214
    Width = 98
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object imgLeaderBadge04: TOrbImageD
    Left = 66
    Top = 232
    Width = 16
    Height = 10
  end
  object btCorps0401: TOrbButtonD
    Left = 66
    Top = 248
    Width = 20
    Height = 16
  end
  object btCorps0402: TOrbButtonD
    Left = 90
    Top = 248
    Width = 20
    Height = 16
  end
  object btCorps0403: TOrbButtonD
    Left = 114
    Top = 248
    Width = 20
    Height = 16
  end
  object btCorps0404: TOrbButtonD
    Left = 138
    Top = 248
    Width = 20
    Height = 16
  end
  object btLeaderPlate01: TOrbButtonD
    Left = 16
    Top = 276
    Width = 172
    Height = 20
  end
  object btLeaderStarRedux01: TOrbButtonD
    Left = 168
    Top = 278
    Width = 16
    Height = 16
  end
  object lbLeaderNameRedux01: TOrbLabelD
    Left = 24
    Top = 279
    Width = 140
    Height = 14
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btLeaderPlate02: TOrbButtonD
    Left = 16
    Top = 298
    Width = 172
    Height = 20
  end
  object btLeaderStarRedux02: TOrbButtonD
    Left = 168
    Top = 300
    Width = 16
    Height = 16
  end
  object lbLeaderNameRedux02: TOrbLabelD
    Left = 24
    Top = 301
    Width = 140
    Height = 14
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btLeaderPlate03: TOrbButtonD
    Left = 16
    Top = 320
    Width = 172
    Height = 20
  end
  object btLeaderStarRedux03: TOrbButtonD
    Left = 168
    Top = 322
    Width = 16
    Height = 16
  end
  object lbLeaderNameRedux03: TOrbLabelD
    Left = 24
    Top = 323
    Width = 140
    Height = 14
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    GameState = stArmyOutliner
    Layer = 150
    uid = 51280
  end
end
