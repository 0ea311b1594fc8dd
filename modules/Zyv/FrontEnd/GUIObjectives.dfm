// The objectives page: the scenario, its end, the turns left and the
// sudden-death rule (their icons in the first four storage values), the
// custom report's three pages, the capital, morale, victory and
// engagement points, foreign entry, the victory standing, prisoners and
// losses, six objectives with their holders (the fifth storage value: 1,
// the holders' bottom-left banners) and six other powers.
object GUIObjectives: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIObjectives'
  ClientHeight = 470
  ClientWidth = 780
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 760
    Height = 20
    FontId = '1'
    FontColor = 40|32|24|255
  end
  object lbScenNameDesc: TOrbLabelD
    Left = 20
    Top = 34
    Width = 400
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbGameLength: TOrbLabelD
    Left = 20
    Top = 56
    Width = 400
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgTurnRemain: TOrbImageD
    Left = 440
    Top = 52
    Width = 24
    Height = 24
  end
  object imgSuddenDeath: TOrbImageD
    Left = 470
    Top = 52
    Width = 24
    Height = 24
  end
  object btnPage1: TOrbButtonD
    Left = 580
    Top = 52
    Width = 52
    Height = 24
    DefaultImage = 'GUIObjectives_Page1'
  end
  object btnPage2: TOrbButtonD
    Left = 640
    Top = 52
    Width = 52
    Height = 24
    DefaultImage = 'GUIObjectives_Page2'
  end
  object btnPage3: TOrbButtonD
    Left = 700
    Top = 52
    Width = 52
    Height = 24
    DefaultImage = 'GUIObjectives_Page3'
  end
  object imgCapital: TOrbImageD
    Left = 20
    Top = 90
    Width = 20
    Height = 20
  end
  object lbCapital: TOrbLabelD
    Left = 46
    Top = 92
    Width = 330
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbMoraleOur: TOrbLabelD
    Left = 20
    Top = 118
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPOur: TOrbLabelD
    Left = 20
    Top = 138
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEngagPts: TOrbLabelD
    Left = 20
    Top = 158
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbFE: TOrbLabelD
    Left = 20
    Top = 178
    Width = 360
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgWinState: TOrbImageD
    Left = 20
    Top = 196
    Width = 20
    Height = 20
  end
  object lbWinState: TOrbLabelD
    Left = 46
    Top = 198
    Width = 330
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbPrisonersLosses: TOrbLabelD
    Left = 20
    Top = 226
    Width = 260
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbLosses: TOrbLabelD
    Left = 290
    Top = 226
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgPriso1: TOrbImageD
    Left = 20
    Top = 248
    Width = 20
    Height = 20
  end
  object lbPrisoNum1: TOrbLabelD
    Left = 44
    Top = 250
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgPriso2: TOrbImageD
    Left = 110
    Top = 248
    Width = 20
    Height = 20
  end
  object lbPrisoNum2: TOrbLabelD
    Left = 134
    Top = 250
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgPriso3: TOrbImageD
    Left = 200
    Top = 248
    Width = 20
    Height = 20
  end
  object lbPrisoNum3: TOrbLabelD
    Left = 224
    Top = 250
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgPriso4: TOrbImageD
    Left = 290
    Top = 248
    Width = 20
    Height = 20
  end
  object lbPrisoNum4: TOrbLabelD
    Left = 314
    Top = 250
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbObjectivesTitle: TOrbLabelD
    Left = 400
    Top = 90
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object btnSwitchObj: TOrbButtonD
    Left = 716
    Top = 86
    Width = 44
    Height = 22
    DefaultImage = 'GUIObjectives_Switch'
  end
  object imgObj1: TOrbImageD
    Left = 400
    Top = 114
    Width = 20
    Height = 20
  end
  object lbObj1: TOrbLabelD
    Left = 426
    Top = 116
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgObj2: TOrbImageD
    Left = 400
    Top = 140
    Width = 20
    Height = 20
  end
  object lbObj2: TOrbLabelD
    Left = 426
    Top = 142
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgObj3: TOrbImageD
    Left = 400
    Top = 166
    Width = 20
    Height = 20
  end
  object lbObj3: TOrbLabelD
    Left = 426
    Top = 168
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgObj4: TOrbImageD
    Left = 400
    Top = 192
    Width = 20
    Height = 20
  end
  object lbObj4: TOrbLabelD
    Left = 426
    Top = 194
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgObj5: TOrbImageD
    Left = 400
    Top = 218
    Width = 20
    Height = 20
  end
  object lbObj5: TOrbLabelD
    Left = 426
    Top = 220
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgObj6: TOrbImageD
    Left = 400
    Top = 244
    Width = 20
    Height = 20
  end
  object lbObj6: TOrbLabelD
    Left = 426
    Top = 246
    Width = 334
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemiesTitle: TOrbLabelD
    Left = 20
    Top = 280
    Width = 190
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbMoraleTitle: TOrbLabelD
    Left = 220
    Top = 280
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTitle: TOrbLabelD
    Left = 320
    Top = 280
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPGainTitle: TOrbLabelD
    Left = 400
    Top = 280
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbRelPowerTitle: TOrbLabelD
    Left = 480
    Top = 280
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbKIATitle: TOrbLabelD
    Left = 600
    Top = 280
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag1: TOrbImageD
    Left = 20
    Top = 304
    Width = 20
    Height = 20
  end
  object lbEnemy1: TOrbLabelD
    Left = 46
    Top = 306
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale1: TOrbLabelD
    Left = 220
    Top = 306
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy1: TOrbLabelD
    Left = 320
    Top = 306
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy1: TOrbLabelD
    Left = 400
    Top = 306
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower1: TOrbLabelD
    Left = 480
    Top = 306
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA1: TOrbLabelD
    Left = 600
    Top = 306
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag2: TOrbImageD
    Left = 20
    Top = 330
    Width = 20
    Height = 20
  end
  object lbEnemy2: TOrbLabelD
    Left = 46
    Top = 332
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale2: TOrbLabelD
    Left = 220
    Top = 332
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy2: TOrbLabelD
    Left = 320
    Top = 332
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy2: TOrbLabelD
    Left = 400
    Top = 332
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower2: TOrbLabelD
    Left = 480
    Top = 332
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA2: TOrbLabelD
    Left = 600
    Top = 332
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag3: TOrbImageD
    Left = 20
    Top = 356
    Width = 20
    Height = 20
  end
  object lbEnemy3: TOrbLabelD
    Left = 46
    Top = 358
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale3: TOrbLabelD
    Left = 220
    Top = 358
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy3: TOrbLabelD
    Left = 320
    Top = 358
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy3: TOrbLabelD
    Left = 400
    Top = 358
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower3: TOrbLabelD
    Left = 480
    Top = 358
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA3: TOrbLabelD
    Left = 600
    Top = 358
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag4: TOrbImageD
    Left = 20
    Top = 382
    Width = 20
    Height = 20
  end
  object lbEnemy4: TOrbLabelD
    Left = 46
    Top = 384
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale4: TOrbLabelD
    Left = 220
    Top = 384
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy4: TOrbLabelD
    Left = 320
    Top = 384
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy4: TOrbLabelD
    Left = 400
    Top = 384
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower4: TOrbLabelD
    Left = 480
    Top = 384
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA4: TOrbLabelD
    Left = 600
    Top = 384
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag5: TOrbImageD
    Left = 20
    Top = 408
    Width = 20
    Height = 20
  end
  object lbEnemy5: TOrbLabelD
    Left = 46
    Top = 410
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale5: TOrbLabelD
    Left = 220
    Top = 410
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy5: TOrbLabelD
    Left = 320
    Top = 410
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy5: TOrbLabelD
    Left = 400
    Top = 410
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower5: TOrbLabelD
    Left = 480
    Top = 410
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA5: TOrbLabelD
    Left = 600
    Top = 410
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object imgEnemyFlag6: TOrbImageD
    Left = 20
    Top = 434
    Width = 20
    Height = 20
  end
  object lbEnemy6: TOrbLabelD
    Left = 46
    Top = 436
    Width = 170
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyMorale6: TOrbLabelD
    Left = 220
    Top = 436
    Width = 90
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPEnemy6: TOrbLabelD
    Left = 320
    Top = 436
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbVPTurnEnemy6: TOrbLabelD
    Left = 400
    Top = 436
    Width = 70
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyPower6: TOrbLabelD
    Left = 480
    Top = 436
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object lbEnemyKIA6: TOrbLabelD
    Left = 600
    Top = 436
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 40|32|24|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIObjectivesBack.png'
    GameState = stObjectives
    Layer = 172
    za_storageval1 = GUIObjectives_TurnsFew.png
    zb_storageval2 = GUIObjectives_TurnsMany.png
    zc_storageval3 = GUIObjectives_SuddenOn.png
    zd_storageval4 = GUIObjectives_SuddenOff.png
    ze_storageval5 = 1
    uid = 52457
  end
end
