// The advanced battle report: the result and title across the top, each
// side's commander at its edge, the landscape and weather in the middle,
// the state menu (result, start, rounds 1 to 6) and the switch to the
// summary; below, each side's nine combat indicators and the plans of
// each round, then six unit rows a side (name, up to eight element
// portraits, hits and cohesion, six combat events, the black ribbon), and
// at the bottom the totals and each side's order of battle.
object GUIAdvBattleReport: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIAdvBattleReport'
  ClientHeight = 680
  ClientWidth = 960
  object lbTitle: TOrbLabelD
    Left = 180
    Top = 8
    Width = 600
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object btnSwitch: TOrbButtonD
    Left = 876
    Top = 8
    Width = 72
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_Switch.png'
  end
  object imgLeftPortrait: TOrbImageD
    Left = 12
    Top = 8
    Width = 40
    Height = 48
  end
  object lbLeftLeaderName: TOrbLabelD
    Left = 58
    Top = 12
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgLeftPosture: TOrbImageD
    Left = 58
    Top = 32
    Width = 32
    Height = 32
  end
  object imgRightPortrait: TOrbImageD
    Left = 908
    Top = 40
    Width = 40
    Height = 48
  end
  object lbRightLeaderName: TOrbLabelD
    Left = 722
    Top = 44
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
    Alignment = taRightJustify
  end
  object imgRightPosture: TOrbImageD
    Left = 870
    Top = 64
    Width = 32
    Height = 32
  end
  object lbBattleLogTitle: TOrbLabelD
    Left = 400
    Top = 2
    Width = 10
    Height = 4
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWeatherType: TOrbLabelD
    Left = 420
    Top = 2
    Width = 10
    Height = 4
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgLandscape: TOrbImageD
    Left = 400
    Top = 32
    Width = 96
    Height = 56
  end
  object imgRegion_Weather: TOrbImageD
    Left = 502
    Top = 32
    Width = 24
    Height = 24
  end
  object lbRegion_Terrain_Shadow: TOrbLabelD
    Left = 401
    Top = 91
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRegion_Terrain: TOrbLabelD
    Left = 400
    Top = 90
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btn_StateMenu: TOrbButtonD
    Left = 250
    Top = 40
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State0.png'
  end
  object btn_State0: TOrbButtonD
    Left = 250
    Top = 66
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State0.png'
  end
  object btn_State1: TOrbButtonD
    Left = 250
    Top = 92
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State1.png'
  end
  object btn_State2: TOrbButtonD
    Left = 250
    Top = 118
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State2.png'
  end
  object btn_State3: TOrbButtonD
    Left = 250
    Top = 144
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State3.png'
  end
  object btn_State4: TOrbButtonD
    Left = 250
    Top = 170
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State4.png'
  end
  object btn_State5: TOrbButtonD
    Left = 250
    Top = 196
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State5.png'
  end
  object btn_State6: TOrbButtonD
    Left = 250
    Top = 222
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State6.png'
  end
  object btn_State7: TOrbButtonD
    Left = 250
    Top = 248
    Width = 96
    Height = 24
    DefaultImage = 'GUIAdvBattleReport_State7.png'
  end
  object lbRoundNumberTitle: TOrbLabelD
    Left = 560
    Top = 66
    Width = 300
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbOwnUnitsCommited: TOrbLabelD
    Left = 12
    Top = 88
    Width = 220
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOppUnitsCommited: TOrbLabelD
    Left = 560
    Top = 88
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgSupplyOwn: TOrbImageD
    Left = 12
    Top = 112
    Width = 24
    Height = 24
  end
  object imgSupplyEnm: TOrbImageD
    Left = 492
    Top = 112
    Width = 24
    Height = 24
  end
  object imgAmmoOwn: TOrbImageD
    Left = 38
    Top = 112
    Width = 24
    Height = 24
  end
  object imgAmmoEnm: TOrbImageD
    Left = 518
    Top = 112
    Width = 24
    Height = 24
  end
  object imgSurpriseOwn: TOrbImageD
    Left = 64
    Top = 112
    Width = 24
    Height = 24
  end
  object imgSurpriseEnm: TOrbImageD
    Left = 544
    Top = 112
    Width = 24
    Height = 24
  end
  object imgCityscapeOwn: TOrbImageD
    Left = 90
    Top = 112
    Width = 24
    Height = 24
  end
  object imgCityscapeEnm: TOrbImageD
    Left = 570
    Top = 112
    Width = 24
    Height = 24
  end
  object imgEntrenchOwn: TOrbImageD
    Left = 116
    Top = 112
    Width = 24
    Height = 24
  end
  object imgEntrenchEnm: TOrbImageD
    Left = 596
    Top = 112
    Width = 24
    Height = 24
  end
  object imgMarchOwn: TOrbImageD
    Left = 142
    Top = 112
    Width = 24
    Height = 24
  end
  object imgMarchEnm: TOrbImageD
    Left = 622
    Top = 112
    Width = 24
    Height = 24
  end
  object imgPrisonerOwn: TOrbImageD
    Left = 168
    Top = 112
    Width = 24
    Height = 24
  end
  object imgPrisonerEnm: TOrbImageD
    Left = 648
    Top = 112
    Width = 24
    Height = 24
  end
  object imgRoutOwn: TOrbImageD
    Left = 194
    Top = 112
    Width = 24
    Height = 24
  end
  object imgRoutEnm: TOrbImageD
    Left = 674
    Top = 112
    Width = 24
    Height = 24
  end
  object imgWSUOwn: TOrbImageD
    Left = 220
    Top = 112
    Width = 24
    Height = 24
  end
  object imgWSUEnm: TOrbImageD
    Left = 700
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back1: TOrbButtonD
    Left = 250
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP1: TOrbButtonD
    Left = 252
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back1: TOrbButtonD
    Left = 730
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP1: TOrbButtonD
    Left = 732
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back2: TOrbButtonD
    Left = 286
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP2: TOrbButtonD
    Left = 288
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back2: TOrbButtonD
    Left = 766
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP2: TOrbButtonD
    Left = 768
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back3: TOrbButtonD
    Left = 322
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP3: TOrbButtonD
    Left = 324
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back3: TOrbButtonD
    Left = 802
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP3: TOrbButtonD
    Left = 804
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back4: TOrbButtonD
    Left = 358
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP4: TOrbButtonD
    Left = 360
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back4: TOrbButtonD
    Left = 838
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP4: TOrbButtonD
    Left = 840
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back5: TOrbButtonD
    Left = 394
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP5: TOrbButtonD
    Left = 396
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back5: TOrbButtonD
    Left = 874
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP5: TOrbButtonD
    Left = 876
    Top = 112
    Width = 24
    Height = 24
  end
  object btnOwnBP_back6: TOrbButtonD
    Left = 430
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnOwnBP6: TOrbButtonD
    Left = 432
    Top = 112
    Width = 24
    Height = 24
  end
  object btnEnmBP_back6: TOrbButtonD
    Left = 910
    Top = 110
    Width = 28
    Height = 28
    DefaultImage = 'GUIAdvBattleReport_PlanBack.png'
  end
  object btnEnmBP6: TOrbButtonD
    Left = 912
    Top = 112
    Width = 24
    Height = 24
  end
  object img1FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img1FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img2FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img2FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img3FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img3FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img4FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img4FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img5FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img5FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img6FlagOwn: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object img6FlagEnm: TOrbImageD
    Left = 0
    Top = 0
    Width = 1
    Height = 1
  end
  object lbUnitName1: TOrbLabelD
    Left = 12
    Top = 146
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait10: TOrbImageD
    Left = 12
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait11: TOrbImageD
    Left = 48
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait12: TOrbImageD
    Left = 84
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait13: TOrbImageD
    Left = 120
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait14: TOrbImageD
    Left = 156
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait15: TOrbImageD
    Left = 192
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait16: TOrbImageD
    Left = 228
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait17: TOrbImageD
    Left = 264
    Top = 164
    Width = 32
    Height = 40
  end
  object imgBlackRibbon1: TOrbImageD
    Left = 308
    Top = 162
    Width = 24
    Height = 56
  end
  object imgStartHits1: TOrbImageD
    Left = 338
    Top = 166
    Width = 16
    Height = 16
  end
  object lbStartHits1: TOrbLabelD
    Left = 358
    Top = 166
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh1: TOrbImageD
    Left = 338
    Top = 186
    Width = 16
    Height = 16
  end
  object lbStartCoh1: TOrbLabelD
    Left = 358
    Top = 186
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag1: TOrbImageD
    Left = 12
    Top = 208
    Width = 16
    Height = 16
  end
  object img2Flag1: TOrbImageD
    Left = 32
    Top = 208
    Width = 16
    Height = 16
  end
  object img3Flag1: TOrbImageD
    Left = 52
    Top = 208
    Width = 16
    Height = 16
  end
  object img4Flag1: TOrbImageD
    Left = 72
    Top = 208
    Width = 16
    Height = 16
  end
  object img5Flag1: TOrbImageD
    Left = 92
    Top = 208
    Width = 16
    Height = 16
  end
  object img6Flag1: TOrbImageD
    Left = 112
    Top = 208
    Width = 16
    Height = 16
  end
  object lbUnitName2: TOrbLabelD
    Left = 12
    Top = 226
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait20: TOrbImageD
    Left = 12
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait21: TOrbImageD
    Left = 48
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait22: TOrbImageD
    Left = 84
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait23: TOrbImageD
    Left = 120
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait24: TOrbImageD
    Left = 156
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait25: TOrbImageD
    Left = 192
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait26: TOrbImageD
    Left = 228
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait27: TOrbImageD
    Left = 264
    Top = 244
    Width = 32
    Height = 40
  end
  object imgBlackRibbon2: TOrbImageD
    Left = 308
    Top = 242
    Width = 24
    Height = 56
  end
  object imgStartHits2: TOrbImageD
    Left = 338
    Top = 246
    Width = 16
    Height = 16
  end
  object lbStartHits2: TOrbLabelD
    Left = 358
    Top = 246
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh2: TOrbImageD
    Left = 338
    Top = 266
    Width = 16
    Height = 16
  end
  object lbStartCoh2: TOrbLabelD
    Left = 358
    Top = 266
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag2: TOrbImageD
    Left = 12
    Top = 288
    Width = 16
    Height = 16
  end
  object img2Flag2: TOrbImageD
    Left = 32
    Top = 288
    Width = 16
    Height = 16
  end
  object img3Flag2: TOrbImageD
    Left = 52
    Top = 288
    Width = 16
    Height = 16
  end
  object img4Flag2: TOrbImageD
    Left = 72
    Top = 288
    Width = 16
    Height = 16
  end
  object img5Flag2: TOrbImageD
    Left = 92
    Top = 288
    Width = 16
    Height = 16
  end
  object img6Flag2: TOrbImageD
    Left = 112
    Top = 288
    Width = 16
    Height = 16
  end
  object lbUnitName3: TOrbLabelD
    Left = 12
    Top = 306
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait30: TOrbImageD
    Left = 12
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait31: TOrbImageD
    Left = 48
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait32: TOrbImageD
    Left = 84
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait33: TOrbImageD
    Left = 120
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait34: TOrbImageD
    Left = 156
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait35: TOrbImageD
    Left = 192
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait36: TOrbImageD
    Left = 228
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait37: TOrbImageD
    Left = 264
    Top = 324
    Width = 32
    Height = 40
  end
  object imgBlackRibbon3: TOrbImageD
    Left = 308
    Top = 322
    Width = 24
    Height = 56
  end
  object imgStartHits3: TOrbImageD
    Left = 338
    Top = 326
    Width = 16
    Height = 16
  end
  object lbStartHits3: TOrbLabelD
    Left = 358
    Top = 326
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh3: TOrbImageD
    Left = 338
    Top = 346
    Width = 16
    Height = 16
  end
  object lbStartCoh3: TOrbLabelD
    Left = 358
    Top = 346
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag3: TOrbImageD
    Left = 12
    Top = 368
    Width = 16
    Height = 16
  end
  object img2Flag3: TOrbImageD
    Left = 32
    Top = 368
    Width = 16
    Height = 16
  end
  object img3Flag3: TOrbImageD
    Left = 52
    Top = 368
    Width = 16
    Height = 16
  end
  object img4Flag3: TOrbImageD
    Left = 72
    Top = 368
    Width = 16
    Height = 16
  end
  object img5Flag3: TOrbImageD
    Left = 92
    Top = 368
    Width = 16
    Height = 16
  end
  object img6Flag3: TOrbImageD
    Left = 112
    Top = 368
    Width = 16
    Height = 16
  end
  object lbUnitName4: TOrbLabelD
    Left = 12
    Top = 386
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait40: TOrbImageD
    Left = 12
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait41: TOrbImageD
    Left = 48
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait42: TOrbImageD
    Left = 84
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait43: TOrbImageD
    Left = 120
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait44: TOrbImageD
    Left = 156
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait45: TOrbImageD
    Left = 192
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait46: TOrbImageD
    Left = 228
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait47: TOrbImageD
    Left = 264
    Top = 404
    Width = 32
    Height = 40
  end
  object imgBlackRibbon4: TOrbImageD
    Left = 308
    Top = 402
    Width = 24
    Height = 56
  end
  object imgStartHits4: TOrbImageD
    Left = 338
    Top = 406
    Width = 16
    Height = 16
  end
  object lbStartHits4: TOrbLabelD
    Left = 358
    Top = 406
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh4: TOrbImageD
    Left = 338
    Top = 426
    Width = 16
    Height = 16
  end
  object lbStartCoh4: TOrbLabelD
    Left = 358
    Top = 426
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag4: TOrbImageD
    Left = 12
    Top = 448
    Width = 16
    Height = 16
  end
  object img2Flag4: TOrbImageD
    Left = 32
    Top = 448
    Width = 16
    Height = 16
  end
  object img3Flag4: TOrbImageD
    Left = 52
    Top = 448
    Width = 16
    Height = 16
  end
  object img4Flag4: TOrbImageD
    Left = 72
    Top = 448
    Width = 16
    Height = 16
  end
  object img5Flag4: TOrbImageD
    Left = 92
    Top = 448
    Width = 16
    Height = 16
  end
  object img6Flag4: TOrbImageD
    Left = 112
    Top = 448
    Width = 16
    Height = 16
  end
  object lbUnitName5: TOrbLabelD
    Left = 12
    Top = 466
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait50: TOrbImageD
    Left = 12
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait51: TOrbImageD
    Left = 48
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait52: TOrbImageD
    Left = 84
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait53: TOrbImageD
    Left = 120
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait54: TOrbImageD
    Left = 156
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait55: TOrbImageD
    Left = 192
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait56: TOrbImageD
    Left = 228
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait57: TOrbImageD
    Left = 264
    Top = 484
    Width = 32
    Height = 40
  end
  object imgBlackRibbon5: TOrbImageD
    Left = 308
    Top = 482
    Width = 24
    Height = 56
  end
  object imgStartHits5: TOrbImageD
    Left = 338
    Top = 486
    Width = 16
    Height = 16
  end
  object lbStartHits5: TOrbLabelD
    Left = 358
    Top = 486
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh5: TOrbImageD
    Left = 338
    Top = 506
    Width = 16
    Height = 16
  end
  object lbStartCoh5: TOrbLabelD
    Left = 358
    Top = 506
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag5: TOrbImageD
    Left = 12
    Top = 528
    Width = 16
    Height = 16
  end
  object img2Flag5: TOrbImageD
    Left = 32
    Top = 528
    Width = 16
    Height = 16
  end
  object img3Flag5: TOrbImageD
    Left = 52
    Top = 528
    Width = 16
    Height = 16
  end
  object img4Flag5: TOrbImageD
    Left = 72
    Top = 528
    Width = 16
    Height = 16
  end
  object img5Flag5: TOrbImageD
    Left = 92
    Top = 528
    Width = 16
    Height = 16
  end
  object img6Flag5: TOrbImageD
    Left = 112
    Top = 528
    Width = 16
    Height = 16
  end
  object lbUnitName6: TOrbLabelD
    Left = 12
    Top = 546
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait60: TOrbImageD
    Left = 12
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait61: TOrbImageD
    Left = 48
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait62: TOrbImageD
    Left = 84
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait63: TOrbImageD
    Left = 120
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait64: TOrbImageD
    Left = 156
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait65: TOrbImageD
    Left = 192
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait66: TOrbImageD
    Left = 228
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait67: TOrbImageD
    Left = 264
    Top = 564
    Width = 32
    Height = 40
  end
  object imgBlackRibbon6: TOrbImageD
    Left = 308
    Top = 562
    Width = 24
    Height = 56
  end
  object imgStartHits6: TOrbImageD
    Left = 338
    Top = 566
    Width = 16
    Height = 16
  end
  object lbStartHits6: TOrbLabelD
    Left = 358
    Top = 566
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh6: TOrbImageD
    Left = 338
    Top = 586
    Width = 16
    Height = 16
  end
  object lbStartCoh6: TOrbLabelD
    Left = 358
    Top = 586
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag6: TOrbImageD
    Left = 12
    Top = 608
    Width = 16
    Height = 16
  end
  object img2Flag6: TOrbImageD
    Left = 32
    Top = 608
    Width = 16
    Height = 16
  end
  object img3Flag6: TOrbImageD
    Left = 52
    Top = 608
    Width = 16
    Height = 16
  end
  object img4Flag6: TOrbImageD
    Left = 72
    Top = 608
    Width = 16
    Height = 16
  end
  object img5Flag6: TOrbImageD
    Left = 92
    Top = 608
    Width = 16
    Height = 16
  end
  object img6Flag6: TOrbImageD
    Left = 112
    Top = 608
    Width = 16
    Height = 16
  end
  object lbUnitName7: TOrbLabelD
    Left = 492
    Top = 146
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait70: TOrbImageD
    Left = 492
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait71: TOrbImageD
    Left = 528
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait72: TOrbImageD
    Left = 564
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait73: TOrbImageD
    Left = 600
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait74: TOrbImageD
    Left = 636
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait75: TOrbImageD
    Left = 672
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait76: TOrbImageD
    Left = 708
    Top = 164
    Width = 32
    Height = 40
  end
  object imgEltPortrait77: TOrbImageD
    Left = 744
    Top = 164
    Width = 32
    Height = 40
  end
  object imgBlackRibbon7: TOrbImageD
    Left = 788
    Top = 162
    Width = 24
    Height = 56
  end
  object imgStartHits7: TOrbImageD
    Left = 818
    Top = 166
    Width = 16
    Height = 16
  end
  object lbStartHits7: TOrbLabelD
    Left = 838
    Top = 166
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh7: TOrbImageD
    Left = 818
    Top = 186
    Width = 16
    Height = 16
  end
  object lbStartCoh7: TOrbLabelD
    Left = 838
    Top = 186
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag7: TOrbImageD
    Left = 492
    Top = 208
    Width = 16
    Height = 16
  end
  object img2Flag7: TOrbImageD
    Left = 512
    Top = 208
    Width = 16
    Height = 16
  end
  object img3Flag7: TOrbImageD
    Left = 532
    Top = 208
    Width = 16
    Height = 16
  end
  object img4Flag7: TOrbImageD
    Left = 552
    Top = 208
    Width = 16
    Height = 16
  end
  object img5Flag7: TOrbImageD
    Left = 572
    Top = 208
    Width = 16
    Height = 16
  end
  object img6Flag7: TOrbImageD
    Left = 592
    Top = 208
    Width = 16
    Height = 16
  end
  object lbUnitName8: TOrbLabelD
    Left = 492
    Top = 226
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait80: TOrbImageD
    Left = 492
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait81: TOrbImageD
    Left = 528
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait82: TOrbImageD
    Left = 564
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait83: TOrbImageD
    Left = 600
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait84: TOrbImageD
    Left = 636
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait85: TOrbImageD
    Left = 672
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait86: TOrbImageD
    Left = 708
    Top = 244
    Width = 32
    Height = 40
  end
  object imgEltPortrait87: TOrbImageD
    Left = 744
    Top = 244
    Width = 32
    Height = 40
  end
  object imgBlackRibbon8: TOrbImageD
    Left = 788
    Top = 242
    Width = 24
    Height = 56
  end
  object imgStartHits8: TOrbImageD
    Left = 818
    Top = 246
    Width = 16
    Height = 16
  end
  object lbStartHits8: TOrbLabelD
    Left = 838
    Top = 246
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh8: TOrbImageD
    Left = 818
    Top = 266
    Width = 16
    Height = 16
  end
  object lbStartCoh8: TOrbLabelD
    Left = 838
    Top = 266
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag8: TOrbImageD
    Left = 492
    Top = 288
    Width = 16
    Height = 16
  end
  object img2Flag8: TOrbImageD
    Left = 512
    Top = 288
    Width = 16
    Height = 16
  end
  object img3Flag8: TOrbImageD
    Left = 532
    Top = 288
    Width = 16
    Height = 16
  end
  object img4Flag8: TOrbImageD
    Left = 552
    Top = 288
    Width = 16
    Height = 16
  end
  object img5Flag8: TOrbImageD
    Left = 572
    Top = 288
    Width = 16
    Height = 16
  end
  object img6Flag8: TOrbImageD
    Left = 592
    Top = 288
    Width = 16
    Height = 16
  end
  object lbUnitName9: TOrbLabelD
    Left = 492
    Top = 306
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait90: TOrbImageD
    Left = 492
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait91: TOrbImageD
    Left = 528
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait92: TOrbImageD
    Left = 564
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait93: TOrbImageD
    Left = 600
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait94: TOrbImageD
    Left = 636
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait95: TOrbImageD
    Left = 672
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait96: TOrbImageD
    Left = 708
    Top = 324
    Width = 32
    Height = 40
  end
  object imgEltPortrait97: TOrbImageD
    Left = 744
    Top = 324
    Width = 32
    Height = 40
  end
  object imgBlackRibbon9: TOrbImageD
    Left = 788
    Top = 322
    Width = 24
    Height = 56
  end
  object imgStartHits9: TOrbImageD
    Left = 818
    Top = 326
    Width = 16
    Height = 16
  end
  object lbStartHits9: TOrbLabelD
    Left = 838
    Top = 326
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh9: TOrbImageD
    Left = 818
    Top = 346
    Width = 16
    Height = 16
  end
  object lbStartCoh9: TOrbLabelD
    Left = 838
    Top = 346
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag9: TOrbImageD
    Left = 492
    Top = 368
    Width = 16
    Height = 16
  end
  object img2Flag9: TOrbImageD
    Left = 512
    Top = 368
    Width = 16
    Height = 16
  end
  object img3Flag9: TOrbImageD
    Left = 532
    Top = 368
    Width = 16
    Height = 16
  end
  object img4Flag9: TOrbImageD
    Left = 552
    Top = 368
    Width = 16
    Height = 16
  end
  object img5Flag9: TOrbImageD
    Left = 572
    Top = 368
    Width = 16
    Height = 16
  end
  object img6Flag9: TOrbImageD
    Left = 592
    Top = 368
    Width = 16
    Height = 16
  end
  object lbUnitName10: TOrbLabelD
    Left = 492
    Top = 386
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait100: TOrbImageD
    Left = 492
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait101: TOrbImageD
    Left = 528
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait102: TOrbImageD
    Left = 564
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait103: TOrbImageD
    Left = 600
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait104: TOrbImageD
    Left = 636
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait105: TOrbImageD
    Left = 672
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait106: TOrbImageD
    Left = 708
    Top = 404
    Width = 32
    Height = 40
  end
  object imgEltPortrait107: TOrbImageD
    Left = 744
    Top = 404
    Width = 32
    Height = 40
  end
  object imgBlackRibbon10: TOrbImageD
    Left = 788
    Top = 402
    Width = 24
    Height = 56
  end
  object imgStartHits10: TOrbImageD
    Left = 818
    Top = 406
    Width = 16
    Height = 16
  end
  object lbStartHits10: TOrbLabelD
    Left = 838
    Top = 406
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh10: TOrbImageD
    Left = 818
    Top = 426
    Width = 16
    Height = 16
  end
  object lbStartCoh10: TOrbLabelD
    Left = 838
    Top = 426
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag10: TOrbImageD
    Left = 492
    Top = 448
    Width = 16
    Height = 16
  end
  object img2Flag10: TOrbImageD
    Left = 512
    Top = 448
    Width = 16
    Height = 16
  end
  object img3Flag10: TOrbImageD
    Left = 532
    Top = 448
    Width = 16
    Height = 16
  end
  object img4Flag10: TOrbImageD
    Left = 552
    Top = 448
    Width = 16
    Height = 16
  end
  object img5Flag10: TOrbImageD
    Left = 572
    Top = 448
    Width = 16
    Height = 16
  end
  object img6Flag10: TOrbImageD
    Left = 592
    Top = 448
    Width = 16
    Height = 16
  end
  object lbUnitName11: TOrbLabelD
    Left = 492
    Top = 466
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait110: TOrbImageD
    Left = 492
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait111: TOrbImageD
    Left = 528
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait112: TOrbImageD
    Left = 564
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait113: TOrbImageD
    Left = 600
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait114: TOrbImageD
    Left = 636
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait115: TOrbImageD
    Left = 672
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait116: TOrbImageD
    Left = 708
    Top = 484
    Width = 32
    Height = 40
  end
  object imgEltPortrait117: TOrbImageD
    Left = 744
    Top = 484
    Width = 32
    Height = 40
  end
  object imgBlackRibbon11: TOrbImageD
    Left = 788
    Top = 482
    Width = 24
    Height = 56
  end
  object imgStartHits11: TOrbImageD
    Left = 818
    Top = 486
    Width = 16
    Height = 16
  end
  object lbStartHits11: TOrbLabelD
    Left = 838
    Top = 486
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh11: TOrbImageD
    Left = 818
    Top = 506
    Width = 16
    Height = 16
  end
  object lbStartCoh11: TOrbLabelD
    Left = 838
    Top = 506
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag11: TOrbImageD
    Left = 492
    Top = 528
    Width = 16
    Height = 16
  end
  object img2Flag11: TOrbImageD
    Left = 512
    Top = 528
    Width = 16
    Height = 16
  end
  object img3Flag11: TOrbImageD
    Left = 532
    Top = 528
    Width = 16
    Height = 16
  end
  object img4Flag11: TOrbImageD
    Left = 552
    Top = 528
    Width = 16
    Height = 16
  end
  object img5Flag11: TOrbImageD
    Left = 572
    Top = 528
    Width = 16
    Height = 16
  end
  object img6Flag11: TOrbImageD
    Left = 592
    Top = 528
    Width = 16
    Height = 16
  end
  object lbUnitName12: TOrbLabelD
    Left = 492
    Top = 546
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgEltPortrait120: TOrbImageD
    Left = 492
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait121: TOrbImageD
    Left = 528
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait122: TOrbImageD
    Left = 564
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait123: TOrbImageD
    Left = 600
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait124: TOrbImageD
    Left = 636
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait125: TOrbImageD
    Left = 672
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait126: TOrbImageD
    Left = 708
    Top = 564
    Width = 32
    Height = 40
  end
  object imgEltPortrait127: TOrbImageD
    Left = 744
    Top = 564
    Width = 32
    Height = 40
  end
  object imgBlackRibbon12: TOrbImageD
    Left = 788
    Top = 562
    Width = 24
    Height = 56
  end
  object imgStartHits12: TOrbImageD
    Left = 818
    Top = 566
    Width = 16
    Height = 16
  end
  object lbStartHits12: TOrbLabelD
    Left = 838
    Top = 566
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh12: TOrbImageD
    Left = 818
    Top = 586
    Width = 16
    Height = 16
  end
  object lbStartCoh12: TOrbLabelD
    Left = 838
    Top = 586
    Width = 100
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag12: TOrbImageD
    Left = 492
    Top = 608
    Width = 16
    Height = 16
  end
  object img2Flag12: TOrbImageD
    Left = 512
    Top = 608
    Width = 16
    Height = 16
  end
  object img3Flag12: TOrbImageD
    Left = 532
    Top = 608
    Width = 16
    Height = 16
  end
  object img4Flag12: TOrbImageD
    Left = 552
    Top = 608
    Width = 16
    Height = 16
  end
  object img5Flag12: TOrbImageD
    Left = 572
    Top = 608
    Width = 16
    Height = 16
  end
  object img6Flag12: TOrbImageD
    Left = 592
    Top = 608
    Width = 16
    Height = 16
  end
  object lbTotalDone: TOrbLabelD
    Left = 12
    Top = 632
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalHitsDone: TOrbImageD
    Left = 126
    Top = 632
    Width = 16
    Height = 16
  end
  object lbTotalHitsDone: TOrbLabelD
    Left = 146
    Top = 632
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalCohDone: TOrbImageD
    Left = 200
    Top = 632
    Width = 16
    Height = 16
  end
  object lbTotalCohDone: TOrbLabelD
    Left = 220
    Top = 632
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalRec: TOrbLabelD
    Left = 12
    Top = 652
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalHitsRec: TOrbImageD
    Left = 126
    Top = 652
    Width = 16
    Height = 16
  end
  object lbTotalHitsRec: TOrbLabelD
    Left = 146
    Top = 652
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalCohRec: TOrbImageD
    Left = 200
    Top = 652
    Width = 16
    Height = 16
  end
  object lbTotalCohRec: TOrbLabelD
    Left = 220
    Top = 652
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLeftTOE: TOrbLabelD
    Left = 290
    Top = 626
    Width = 320
    Height = 48
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
  end
  object lbRightTOE: TOrbLabelD
    Left = 620
    Top = 626
    Width = 330
    Height = 48
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIAdvBattleReportLand.png'
    GameState = stGUIAdvBattleReport
    Layer = 170
    uid = 52200
    za_storageval1 = 12|492
    zb_storageval2 = 146|226|306|386|466|546
    zc_storageval3 = 36
    zd_storageval4 = 8|0|0|0|0|0|0|0|0|0|0|0|0|6
    zh_storageval8 = 250|40
    zi_storageval9 = 0|26
    zj_storageval10 = 20|12|492
    zk_storageval11 = 208|288|368|448|528|608
    zl_storageval12 = $colABRPlanSuccess|$colABRPlanFail|$colABRPlanCounter
    zm_storageval13 = weather_fair.png|weather_mud.png|weather_snow.png|weather_frozen.png|weather_blizzard.png
    zn_storageval14 = GUIAdvBattleReportLand.png|GUIAdvBattleReportSea.png|GUIAdvBattleReportTrench.png
  end
end
