// The combat gauge of the hosting screen: the battle round being fought,
// the player's side on the left. Most widgets show the data-set slots the
// gauge fills every frame (632 day, 633 range, 634/637 strengths, 636/639
// banners, 640 balance, 641-644 trenches, 645 narrative).
object GUICombatGauge: TMainForm
  Left = 0
  Top = 120
  Caption = 'GUICombatGauge'
  ClientHeight = 300
  ClientWidth = 420
  object lbTitle: TOrbLabelD
    Left = 10
    Top = 6
    Width = 400
    Height = 18
    Alignment = taCenter
    FontId = '2'
    FontColor = 250|236|196|255
  end
  object imgFirstBanner: TOrbImageD
    Left = 10
    Top = 30
    Width = 48
    Height = 32
    DataSetIdx = 636
  end
  object imgSecondBanner: TOrbImageD
    Left = 362
    Top = 30
    Width = 48
    Height = 32
    DataSetIdx = 639
  end
  object imgAttackPortrait: TOrbImageD
    Left = 62
    Top = 30
    Width = 48
    Height = 48
  end
  object imgDefencerPortrait: TOrbImageD
    Left = 310
    Top = 30
    Width = 48
    Height = 48
  end
  object lbAttackName: TOrbLabelD
    Left = 10
    Top = 82
    Width = 190
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDefenserName: TOrbLabelD
    Left = 220
    Top = 82
    Width = 190
    Height = 16
    Alignment = taRightJustify
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgGauge: TOrbImageD
    Left = 110
    Top = 104
    Width = 200
    Height = 20
    DataSetIdx = 640
  end
  object lbFirstPower: TOrbLabelD
    Left = 10
    Top = 106
    Width = 90
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 634
  end
  object lbSecondPower: TOrbLabelD
    Left = 320
    Top = 106
    Width = 90
    Height = 16
    Alignment = taRightJustify
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 637
  end
  object lbDay: TOrbLabelD
    Left = 150
    Top = 130
    Width = 50
    Height = 16
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 632
  end
  object lbRange: TOrbLabelD
    Left = 200
    Top = 130
    Width = 140
    Height = 16
    Alignment = taCenter
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 633
  end
  object imgFirstTrench: TOrbImageD
    Left = 10
    Top = 128
    Width = 20
    Height = 20
    DataSetIdx = 643
  end
  object lbFirstTrench: TOrbLabelD
    Left = 34
    Top = 130
    Width = 30
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 644
  end
  object imgSecondTrench: TOrbImageD
    Left = 390
    Top = 128
    Width = 20
    Height = 20
    DataSetIdx = 641
  end
  object lbSecondTrench: TOrbLabelD
    Left = 356
    Top = 130
    Width = 30
    Height = 16
    Alignment = taRightJustify
    FontId = '1'
    FontColor = 250|236|196|255
    DataSetIdx = 642
  end
  object lbMessages: TOrbLabelD
    Left = 10
    Top = 156
    Width = 400
    Height = 136
    FontId = '0'
    FontColor = 250|236|196|255
    AdvText = True
    DataSetIdx = 645
  end
  object FormData: TOrbDxFormDataD
    GameState = stHostScale
    OrbAnchors = aaCenterCenter
    BackImage = 'CombatGauge_Back.png'
    Layer = 180
    uid = 52010
    za_storageval1 = 9
    zb_storageval2 = 2
  end
end
