// The structures catalogue: forty merchandise icons filter the player's
// production sites, listed ten a page with their picture, switch, names,
// two upgrade choices, seven inputs, seven outputs and margin. Nothing is
// bound to the data set: the window sets every widget itself.
object GUIStructuresInfoWin: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIStructuresInfoWin'
  ClientHeight = 630
  ClientWidth = 840
  object lbStructuresList: TOrbLabelD
    Left = 16
    Top = 8
    Width = 500
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object botMer1: TOrbButtonD
    Left = 16
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer2: TOrbButtonD
    Left = 44
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer3: TOrbButtonD
    Left = 72
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer4: TOrbButtonD
    Left = 100
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer5: TOrbButtonD
    Left = 128
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer6: TOrbButtonD
    Left = 156
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer7: TOrbButtonD
    Left = 184
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer8: TOrbButtonD
    Left = 212
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer9: TOrbButtonD
    Left = 240
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer10: TOrbButtonD
    Left = 268
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer11: TOrbButtonD
    Left = 296
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer12: TOrbButtonD
    Left = 324
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer13: TOrbButtonD
    Left = 352
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer14: TOrbButtonD
    Left = 380
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer15: TOrbButtonD
    Left = 408
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer16: TOrbButtonD
    Left = 436
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer17: TOrbButtonD
    Left = 464
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer18: TOrbButtonD
    Left = 492
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer19: TOrbButtonD
    Left = 520
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer20: TOrbButtonD
    Left = 548
    Top = 34
    Width = 24
    Height = 24
  end
  object botMer21: TOrbButtonD
    Left = 16
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer22: TOrbButtonD
    Left = 44
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer23: TOrbButtonD
    Left = 72
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer24: TOrbButtonD
    Left = 100
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer25: TOrbButtonD
    Left = 128
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer26: TOrbButtonD
    Left = 156
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer27: TOrbButtonD
    Left = 184
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer28: TOrbButtonD
    Left = 212
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer29: TOrbButtonD
    Left = 240
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer30: TOrbButtonD
    Left = 268
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer31: TOrbButtonD
    Left = 296
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer32: TOrbButtonD
    Left = 324
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer33: TOrbButtonD
    Left = 352
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer34: TOrbButtonD
    Left = 380
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer35: TOrbButtonD
    Left = 408
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer36: TOrbButtonD
    Left = 436
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer37: TOrbButtonD
    Left = 464
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer38: TOrbButtonD
    Left = 492
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer39: TOrbButtonD
    Left = 520
    Top = 62
    Width = 24
    Height = 24
  end
  object botMer40: TOrbButtonD
    Left = 548
    Top = 62
    Width = 24
    Height = 24
  end
  object butFilterInput: TOrbButtonD
    Left = 600
    Top = 34
    Width = 24
    Height = 24
  end
  object butFilterOutput: TOrbButtonD
    Left = 600
    Top = 62
    Width = 24
    Height = 24
  end
  object butSelectAll: TOrbButtonD
    Left = 640
    Top = 34
    Width = 80
    Height = 24
    DefaultImage = 'GUIStructuresInfoWin_All.png'
  end
  object butSelectNone: TOrbButtonD
    Left = 640
    Top = 62
    Width = 80
    Height = 24
    DefaultImage = 'GUIStructuresInfoWin_None.png'
  end
  object imgStructure_Image1: TOrbButtonD
    Left = 16
    Top = 100
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton1: TOrbButtonD
    Left = 60
    Top = 100
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher1: TOrbButtonD
    Left = 60
    Top = 122
    Width = 20
    Height = 20
  end
  object lbStructure_Name1: TOrbLabelD
    Left = 86
    Top = 100
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family1: TOrbLabelD
    Left = 86
    Top = 116
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location1: TOrbLabelD
    Left = 86
    Top = 132
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade11: TOrbButtonD
    Left = 240
    Top = 100
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade12: TOrbButtonD
    Left = 240
    Top = 122
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput11: TOrbImageD
    Left = 270
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput12: TOrbImageD
    Left = 296
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput13: TOrbImageD
    Left = 322
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput14: TOrbImageD
    Left = 348
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput15: TOrbImageD
    Left = 374
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput16: TOrbImageD
    Left = 400
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput17: TOrbImageD
    Left = 426
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput11: TOrbImageD
    Left = 464
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput12: TOrbImageD
    Left = 490
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput13: TOrbImageD
    Left = 516
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput14: TOrbImageD
    Left = 542
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput15: TOrbImageD
    Left = 568
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput16: TOrbImageD
    Left = 594
    Top = 110
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput17: TOrbImageD
    Left = 620
    Top = 110
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin1: TOrbLabelD
    Left = 664
    Top = 114
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image2: TOrbButtonD
    Left = 16
    Top = 150
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton2: TOrbButtonD
    Left = 60
    Top = 150
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher2: TOrbButtonD
    Left = 60
    Top = 172
    Width = 20
    Height = 20
  end
  object lbStructure_Name2: TOrbLabelD
    Left = 86
    Top = 150
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family2: TOrbLabelD
    Left = 86
    Top = 166
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location2: TOrbLabelD
    Left = 86
    Top = 182
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade21: TOrbButtonD
    Left = 240
    Top = 150
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade22: TOrbButtonD
    Left = 240
    Top = 172
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput21: TOrbImageD
    Left = 270
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput22: TOrbImageD
    Left = 296
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput23: TOrbImageD
    Left = 322
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput24: TOrbImageD
    Left = 348
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput25: TOrbImageD
    Left = 374
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput26: TOrbImageD
    Left = 400
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput27: TOrbImageD
    Left = 426
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput21: TOrbImageD
    Left = 464
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput22: TOrbImageD
    Left = 490
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput23: TOrbImageD
    Left = 516
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput24: TOrbImageD
    Left = 542
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput25: TOrbImageD
    Left = 568
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput26: TOrbImageD
    Left = 594
    Top = 160
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput27: TOrbImageD
    Left = 620
    Top = 160
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin2: TOrbLabelD
    Left = 664
    Top = 164
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image3: TOrbButtonD
    Left = 16
    Top = 200
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton3: TOrbButtonD
    Left = 60
    Top = 200
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher3: TOrbButtonD
    Left = 60
    Top = 222
    Width = 20
    Height = 20
  end
  object lbStructure_Name3: TOrbLabelD
    Left = 86
    Top = 200
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family3: TOrbLabelD
    Left = 86
    Top = 216
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location3: TOrbLabelD
    Left = 86
    Top = 232
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade31: TOrbButtonD
    Left = 240
    Top = 200
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade32: TOrbButtonD
    Left = 240
    Top = 222
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput31: TOrbImageD
    Left = 270
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput32: TOrbImageD
    Left = 296
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput33: TOrbImageD
    Left = 322
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput34: TOrbImageD
    Left = 348
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput35: TOrbImageD
    Left = 374
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput36: TOrbImageD
    Left = 400
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput37: TOrbImageD
    Left = 426
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput31: TOrbImageD
    Left = 464
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput32: TOrbImageD
    Left = 490
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput33: TOrbImageD
    Left = 516
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput34: TOrbImageD
    Left = 542
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput35: TOrbImageD
    Left = 568
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput36: TOrbImageD
    Left = 594
    Top = 210
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput37: TOrbImageD
    Left = 620
    Top = 210
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin3: TOrbLabelD
    Left = 664
    Top = 214
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image4: TOrbButtonD
    Left = 16
    Top = 250
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton4: TOrbButtonD
    Left = 60
    Top = 250
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher4: TOrbButtonD
    Left = 60
    Top = 272
    Width = 20
    Height = 20
  end
  object lbStructure_Name4: TOrbLabelD
    Left = 86
    Top = 250
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family4: TOrbLabelD
    Left = 86
    Top = 266
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location4: TOrbLabelD
    Left = 86
    Top = 282
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade41: TOrbButtonD
    Left = 240
    Top = 250
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade42: TOrbButtonD
    Left = 240
    Top = 272
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput41: TOrbImageD
    Left = 270
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput42: TOrbImageD
    Left = 296
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput43: TOrbImageD
    Left = 322
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput44: TOrbImageD
    Left = 348
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput45: TOrbImageD
    Left = 374
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput46: TOrbImageD
    Left = 400
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput47: TOrbImageD
    Left = 426
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput41: TOrbImageD
    Left = 464
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput42: TOrbImageD
    Left = 490
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput43: TOrbImageD
    Left = 516
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput44: TOrbImageD
    Left = 542
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput45: TOrbImageD
    Left = 568
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput46: TOrbImageD
    Left = 594
    Top = 260
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput47: TOrbImageD
    Left = 620
    Top = 260
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin4: TOrbLabelD
    Left = 664
    Top = 264
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image5: TOrbButtonD
    Left = 16
    Top = 300
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton5: TOrbButtonD
    Left = 60
    Top = 300
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher5: TOrbButtonD
    Left = 60
    Top = 322
    Width = 20
    Height = 20
  end
  object lbStructure_Name5: TOrbLabelD
    Left = 86
    Top = 300
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family5: TOrbLabelD
    Left = 86
    Top = 316
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location5: TOrbLabelD
    Left = 86
    Top = 332
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade51: TOrbButtonD
    Left = 240
    Top = 300
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade52: TOrbButtonD
    Left = 240
    Top = 322
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput51: TOrbImageD
    Left = 270
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput52: TOrbImageD
    Left = 296
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput53: TOrbImageD
    Left = 322
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput54: TOrbImageD
    Left = 348
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput55: TOrbImageD
    Left = 374
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput56: TOrbImageD
    Left = 400
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput57: TOrbImageD
    Left = 426
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput51: TOrbImageD
    Left = 464
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput52: TOrbImageD
    Left = 490
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput53: TOrbImageD
    Left = 516
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput54: TOrbImageD
    Left = 542
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput55: TOrbImageD
    Left = 568
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput56: TOrbImageD
    Left = 594
    Top = 310
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput57: TOrbImageD
    Left = 620
    Top = 310
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin5: TOrbLabelD
    Left = 664
    Top = 314
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image6: TOrbButtonD
    Left = 16
    Top = 350
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton6: TOrbButtonD
    Left = 60
    Top = 350
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher6: TOrbButtonD
    Left = 60
    Top = 372
    Width = 20
    Height = 20
  end
  object lbStructure_Name6: TOrbLabelD
    Left = 86
    Top = 350
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family6: TOrbLabelD
    Left = 86
    Top = 366
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location6: TOrbLabelD
    Left = 86
    Top = 382
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade61: TOrbButtonD
    Left = 240
    Top = 350
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade62: TOrbButtonD
    Left = 240
    Top = 372
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput61: TOrbImageD
    Left = 270
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput62: TOrbImageD
    Left = 296
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput63: TOrbImageD
    Left = 322
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput64: TOrbImageD
    Left = 348
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput65: TOrbImageD
    Left = 374
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput66: TOrbImageD
    Left = 400
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput67: TOrbImageD
    Left = 426
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput61: TOrbImageD
    Left = 464
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput62: TOrbImageD
    Left = 490
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput63: TOrbImageD
    Left = 516
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput64: TOrbImageD
    Left = 542
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput65: TOrbImageD
    Left = 568
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput66: TOrbImageD
    Left = 594
    Top = 360
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput67: TOrbImageD
    Left = 620
    Top = 360
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin6: TOrbLabelD
    Left = 664
    Top = 364
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image7: TOrbButtonD
    Left = 16
    Top = 400
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton7: TOrbButtonD
    Left = 60
    Top = 400
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher7: TOrbButtonD
    Left = 60
    Top = 422
    Width = 20
    Height = 20
  end
  object lbStructure_Name7: TOrbLabelD
    Left = 86
    Top = 400
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family7: TOrbLabelD
    Left = 86
    Top = 416
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location7: TOrbLabelD
    Left = 86
    Top = 432
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade71: TOrbButtonD
    Left = 240
    Top = 400
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade72: TOrbButtonD
    Left = 240
    Top = 422
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput71: TOrbImageD
    Left = 270
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput72: TOrbImageD
    Left = 296
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput73: TOrbImageD
    Left = 322
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput74: TOrbImageD
    Left = 348
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput75: TOrbImageD
    Left = 374
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput76: TOrbImageD
    Left = 400
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput77: TOrbImageD
    Left = 426
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput71: TOrbImageD
    Left = 464
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput72: TOrbImageD
    Left = 490
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput73: TOrbImageD
    Left = 516
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput74: TOrbImageD
    Left = 542
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput75: TOrbImageD
    Left = 568
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput76: TOrbImageD
    Left = 594
    Top = 410
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput77: TOrbImageD
    Left = 620
    Top = 410
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin7: TOrbLabelD
    Left = 664
    Top = 414
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image8: TOrbButtonD
    Left = 16
    Top = 450
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton8: TOrbButtonD
    Left = 60
    Top = 450
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher8: TOrbButtonD
    Left = 60
    Top = 472
    Width = 20
    Height = 20
  end
  object lbStructure_Name8: TOrbLabelD
    Left = 86
    Top = 450
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family8: TOrbLabelD
    Left = 86
    Top = 466
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location8: TOrbLabelD
    Left = 86
    Top = 482
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade81: TOrbButtonD
    Left = 240
    Top = 450
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade82: TOrbButtonD
    Left = 240
    Top = 472
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput81: TOrbImageD
    Left = 270
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput82: TOrbImageD
    Left = 296
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput83: TOrbImageD
    Left = 322
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput84: TOrbImageD
    Left = 348
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput85: TOrbImageD
    Left = 374
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput86: TOrbImageD
    Left = 400
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput87: TOrbImageD
    Left = 426
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput81: TOrbImageD
    Left = 464
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput82: TOrbImageD
    Left = 490
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput83: TOrbImageD
    Left = 516
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput84: TOrbImageD
    Left = 542
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput85: TOrbImageD
    Left = 568
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput86: TOrbImageD
    Left = 594
    Top = 460
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput87: TOrbImageD
    Left = 620
    Top = 460
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin8: TOrbLabelD
    Left = 664
    Top = 464
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image9: TOrbButtonD
    Left = 16
    Top = 500
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton9: TOrbButtonD
    Left = 60
    Top = 500
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher9: TOrbButtonD
    Left = 60
    Top = 522
    Width = 20
    Height = 20
  end
  object lbStructure_Name9: TOrbLabelD
    Left = 86
    Top = 500
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family9: TOrbLabelD
    Left = 86
    Top = 516
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location9: TOrbLabelD
    Left = 86
    Top = 532
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade91: TOrbButtonD
    Left = 240
    Top = 500
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade92: TOrbButtonD
    Left = 240
    Top = 522
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput91: TOrbImageD
    Left = 270
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput92: TOrbImageD
    Left = 296
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput93: TOrbImageD
    Left = 322
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput94: TOrbImageD
    Left = 348
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput95: TOrbImageD
    Left = 374
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput96: TOrbImageD
    Left = 400
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput97: TOrbImageD
    Left = 426
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput91: TOrbImageD
    Left = 464
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput92: TOrbImageD
    Left = 490
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput93: TOrbImageD
    Left = 516
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput94: TOrbImageD
    Left = 542
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput95: TOrbImageD
    Left = 568
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput96: TOrbImageD
    Left = 594
    Top = 510
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput97: TOrbImageD
    Left = 620
    Top = 510
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin9: TOrbLabelD
    Left = 664
    Top = 514
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgStructure_Image10: TOrbButtonD
    Left = 16
    Top = 550
    Width = 40
    Height = 40
  end
  object butStructure_ActiveButton10: TOrbButtonD
    Left = 60
    Top = 550
    Width = 20
    Height = 20
  end
  object butStructure_ActiveSwitcher10: TOrbButtonD
    Left = 60
    Top = 572
    Width = 20
    Height = 20
  end
  object lbStructure_Name10: TOrbLabelD
    Left = 86
    Top = 550
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Family10: TOrbLabelD
    Left = 86
    Top = 566
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbStructure_Location10: TOrbLabelD
    Left = 86
    Top = 582
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object butStructure_Upgrade101: TOrbButtonD
    Left = 240
    Top = 550
    Width = 20
    Height = 20
  end
  object butStructure_Upgrade102: TOrbButtonD
    Left = 240
    Top = 572
    Width = 20
    Height = 20
  end
  object imgStructure_MerInput101: TOrbImageD
    Left = 270
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput102: TOrbImageD
    Left = 296
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput103: TOrbImageD
    Left = 322
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput104: TOrbImageD
    Left = 348
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput105: TOrbImageD
    Left = 374
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput106: TOrbImageD
    Left = 400
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerInput107: TOrbImageD
    Left = 426
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput101: TOrbImageD
    Left = 464
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput102: TOrbImageD
    Left = 490
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput103: TOrbImageD
    Left = 516
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput104: TOrbImageD
    Left = 542
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput105: TOrbImageD
    Left = 568
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput106: TOrbImageD
    Left = 594
    Top = 560
    Width = 24
    Height = 24
  end
  object imgStructure_MerOutput107: TOrbImageD
    Left = 620
    Top = 560
    Width = 24
    Height = 24
  end
  object lbStructure_TotMargin10: TOrbLabelD
    Left = 664
    Top = 564
    Width = 160
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'Dialog.png'
    GameState = stStructuresInfoWin
    Layer = 170
    uid = 52401
  end
end
