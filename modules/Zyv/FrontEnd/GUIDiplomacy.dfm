// The diplomacy window: the viewed faction's panel, filters and left list
// at the left, the proposal editor in the middle, the target's panel and
// the four treaty views at the right.
object GUIDiplomacy: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIDiplomacy'
  ClientHeight = 580
  ClientWidth = 1000
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 8
    Width = 960
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object btnViewerFlag: TOrbButtonD
    Left = 20
    Top = 36
    Width = 48
    Height = 32
    DefaultImage = 'GUIDiplomacyFlagFrame.png'
  end
  object lbViewFactionName: TOrbLabelD
    Left = 76
    Top = 42
    Width = 180
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgViewRulerPortrait: TOrbImageD
    Left = 20
    Top = 76
    Width = 48
    Height = 48
  end
  object lbViewRulerTitle: TOrbLabelD
    Left = 76
    Top = 76
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbViewRulerName: TOrbLabelD
    Left = 76
    Top = 96
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgViewPMPortrait: TOrbImageD
    Left = 190
    Top = 76
    Width = 32
    Height = 32
  end
  object lbViewPMTitle: TOrbLabelD
    Left = 190
    Top = 110
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbViewPMName: TOrbLabelD
    Left = 190
    Top = 126
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgViewStatIconImp: TOrbImageD
    Left = 20
    Top = 132
    Width = 20
    Height = 20
  end
  object lbViewStatImp: TOrbLabelD
    Left = 44
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgViewStatIconAdm: TOrbImageD
    Left = 80
    Top = 132
    Width = 20
    Height = 20
  end
  object lbViewStatAdm: TOrbLabelD
    Left = 104
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgViewStatIconDip: TOrbImageD
    Left = 140
    Top = 132
    Width = 20
    Height = 20
  end
  object lbViewStatDip: TOrbLabelD
    Left = 164
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTargetFlag: TOrbButtonD
    Left = 760
    Top = 36
    Width = 48
    Height = 32
    DefaultImage = 'GUIDiplomacyFlagFrame.png'
  end
  object lbTargetFactionName: TOrbLabelD
    Left = 816
    Top = 42
    Width = 180
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgOtherRulerPortrait: TOrbImageD
    Left = 760
    Top = 76
    Width = 48
    Height = 48
  end
  object lbOtherRulerTitle: TOrbLabelD
    Left = 816
    Top = 76
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOtherRulerName: TOrbLabelD
    Left = 816
    Top = 96
    Width = 110
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOtherPMPortrait: TOrbImageD
    Left = 930
    Top = 76
    Width = 32
    Height = 32
  end
  object lbOtherPMTitle: TOrbLabelD
    Left = 930
    Top = 110
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOtherPMName: TOrbLabelD
    Left = 930
    Top = 126
    Width = 60
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOtherStatIconImp: TOrbImageD
    Left = 760
    Top = 132
    Width = 20
    Height = 20
  end
  object lbOtherStatImp: TOrbLabelD
    Left = 784
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOtherStatIconAdm: TOrbImageD
    Left = 820
    Top = 132
    Width = 20
    Height = 20
  end
  object lbOtherStatAdm: TOrbLabelD
    Left = 844
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgOtherStatIconDip: TOrbImageD
    Left = 880
    Top = 132
    Width = 20
    Height = 20
  end
  object lbOtherStatDip: TOrbLabelD
    Left = 904
    Top = 134
    Width = 32
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDiplomats: TOrbLabelD
    Left = 200
    Top = 134
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnFilterMajorO: TOrbButtonD
    Left = 20
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -1
    TwoStates = True
    Caption = '$strZyvDipFilterMajor'
    Hint = '$strZyvDipFilterMajorHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterMinorO: TOrbButtonD
    Left = 45
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -2
    TwoStates = True
    Caption = '$strZyvDipFilterMinor'
    Hint = '$strZyvDipFilterMinorHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterUnorga: TOrbButtonD
    Left = 70
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -3
    TwoStates = True
    Caption = '$strZyvDipFilterUnorga'
    Hint = '$strZyvDipFilterUnorgaHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnfilterTribal: TOrbButtonD
    Left = 95
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -4
    TwoStates = True
    Caption = '$strZyvDipFilterTribal'
    Hint = '$strZyvDipFilterTribalHint'
    FontId = '0'
    FontColor = 128|128|128|255
  end
  object btnFilterGoodRel: TOrbButtonD
    Left = 120
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -5
    TwoStates = True
    Caption = '$strZyvDipFilterGoodRel'
    Hint = '$strZyvDipFilterGoodRelHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterNeutRel: TOrbButtonD
    Left = 145
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -6
    TwoStates = True
    Caption = '$strZyvDipFilterNeutRel'
    Hint = '$strZyvDipFilterNeutRelHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterBadRel: TOrbButtonD
    Left = 170
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -7
    TwoStates = True
    Caption = '$strZyvDipFilterBadRel'
    Hint = '$strZyvDipFilterBadRelHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterAmericas: TOrbButtonD
    Left = 195
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -8
    TwoStates = True
    Caption = '$strZyvDipFilterSteppe'
    Hint = '$strZyvDipFilterSteppeHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterEurope: TOrbButtonD
    Left = 220
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -9
    TwoStates = True
    Caption = '$strZyvDipFilterHighlands'
    Hint = '$strZyvDipFilterHighlandsHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterAfrica: TOrbButtonD
    Left = 245
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -10
    TwoStates = True
    Caption = '$strZyvDipFilterCoast'
    Hint = '$strZyvDipFilterCoastHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterAsia: TOrbButtonD
    Left = 270
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -11
    TwoStates = True
    Caption = '$strZyvDipFilterFens'
    Hint = '$strZyvDipFilterFensHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterIndiaOceania: TOrbButtonD
    Left = 295
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -12
    TwoStates = True
    Caption = '$strZyvDipFilterIsles'
    Hint = '$strZyvDipFilterIslesHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterOurTreaties: TOrbButtonD
    Left = 320
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -13
    TwoStates = True
    Caption = '$strZyvDipFilterTreaties'
    Hint = '$strZyvDipFilterTreatiesHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnFilterAllWars: TOrbButtonD
    Left = 345
    Top = 158
    Width = 23
    Height = 20
    DefaultImage = 'GUIDiplomacyFilter.png'
    DataSetIdx = -14
    TwoStates = True
    Caption = '$strZyvDipFilterWars'
    Hint = '$strZyvDipFilterWarsHint'
    FontId = '8'
    FontColor = 128|128|128|255
  end
  object btnListImg0: TOrbButtonD
    Left = 20
    Top = 186
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName0: TOrbLabelD
    Left = 66
    Top = 188
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue0: TOrbLabelD
    Left = 220
    Top = 188
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty0_0: TOrbImageD
    Left = 266
    Top = 188
    Width = 20
    Height = 20
  end
  object imgListTreaty0_1: TOrbImageD
    Left = 288
    Top = 188
    Width = 20
    Height = 20
  end
  object imgListTreaty0_2: TOrbImageD
    Left = 310
    Top = 188
    Width = 20
    Height = 20
  end
  object imgListTreaty0_3: TOrbImageD
    Left = 332
    Top = 188
    Width = 20
    Height = 20
  end
  object btnListImg1: TOrbButtonD
    Left = 20
    Top = 226
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName1: TOrbLabelD
    Left = 66
    Top = 228
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue1: TOrbLabelD
    Left = 220
    Top = 228
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty1_0: TOrbImageD
    Left = 266
    Top = 228
    Width = 20
    Height = 20
  end
  object imgListTreaty1_1: TOrbImageD
    Left = 288
    Top = 228
    Width = 20
    Height = 20
  end
  object imgListTreaty1_2: TOrbImageD
    Left = 310
    Top = 228
    Width = 20
    Height = 20
  end
  object imgListTreaty1_3: TOrbImageD
    Left = 332
    Top = 228
    Width = 20
    Height = 20
  end
  object btnListImg2: TOrbButtonD
    Left = 20
    Top = 266
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName2: TOrbLabelD
    Left = 66
    Top = 268
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue2: TOrbLabelD
    Left = 220
    Top = 268
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty2_0: TOrbImageD
    Left = 266
    Top = 268
    Width = 20
    Height = 20
  end
  object imgListTreaty2_1: TOrbImageD
    Left = 288
    Top = 268
    Width = 20
    Height = 20
  end
  object imgListTreaty2_2: TOrbImageD
    Left = 310
    Top = 268
    Width = 20
    Height = 20
  end
  object imgListTreaty2_3: TOrbImageD
    Left = 332
    Top = 268
    Width = 20
    Height = 20
  end
  object btnListImg3: TOrbButtonD
    Left = 20
    Top = 306
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName3: TOrbLabelD
    Left = 66
    Top = 308
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue3: TOrbLabelD
    Left = 220
    Top = 308
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty3_0: TOrbImageD
    Left = 266
    Top = 308
    Width = 20
    Height = 20
  end
  object imgListTreaty3_1: TOrbImageD
    Left = 288
    Top = 308
    Width = 20
    Height = 20
  end
  object imgListTreaty3_2: TOrbImageD
    Left = 310
    Top = 308
    Width = 20
    Height = 20
  end
  object imgListTreaty3_3: TOrbImageD
    Left = 332
    Top = 308
    Width = 20
    Height = 20
  end
  object btnListImg4: TOrbButtonD
    Left = 20
    Top = 346
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName4: TOrbLabelD
    Left = 66
    Top = 348
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue4: TOrbLabelD
    Left = 220
    Top = 348
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty4_0: TOrbImageD
    Left = 266
    Top = 348
    Width = 20
    Height = 20
  end
  object imgListTreaty4_1: TOrbImageD
    Left = 288
    Top = 348
    Width = 20
    Height = 20
  end
  object imgListTreaty4_2: TOrbImageD
    Left = 310
    Top = 348
    Width = 20
    Height = 20
  end
  object imgListTreaty4_3: TOrbImageD
    Left = 332
    Top = 348
    Width = 20
    Height = 20
  end
  object btnListImg5: TOrbButtonD
    Left = 20
    Top = 386
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName5: TOrbLabelD
    Left = 66
    Top = 388
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue5: TOrbLabelD
    Left = 220
    Top = 388
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty5_0: TOrbImageD
    Left = 266
    Top = 388
    Width = 20
    Height = 20
  end
  object imgListTreaty5_1: TOrbImageD
    Left = 288
    Top = 388
    Width = 20
    Height = 20
  end
  object imgListTreaty5_2: TOrbImageD
    Left = 310
    Top = 388
    Width = 20
    Height = 20
  end
  object imgListTreaty5_3: TOrbImageD
    Left = 332
    Top = 388
    Width = 20
    Height = 20
  end
  object btnListImg6: TOrbButtonD
    Left = 20
    Top = 426
    Width = 40
    Height = 32
    DefaultImage = 'blank'
  end
  object lbListName6: TOrbLabelD
    Left = 66
    Top = 428
    Width = 150
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbListvalue6: TOrbLabelD
    Left = 220
    Top = 428
    Width = 40
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgListTreaty6_0: TOrbImageD
    Left = 266
    Top = 428
    Width = 20
    Height = 20
  end
  object imgListTreaty6_1: TOrbImageD
    Left = 288
    Top = 428
    Width = 20
    Height = 20
  end
  object imgListTreaty6_2: TOrbImageD
    Left = 310
    Top = 428
    Width = 20
    Height = 20
  end
  object imgListTreaty6_3: TOrbImageD
    Left = 332
    Top = 428
    Width = 20
    Height = 20
  end
  object btnListItemsPrev: TOrbButtonD
    Left = 20
    Top = 470
    Width = 60
    Height = 20
    DefaultImage = 'GUIDiplomacyArrowUp.png'
  end
  object btnListItemsNext: TOrbButtonD
    Left = 90
    Top = 470
    Width = 60
    Height = 20
    DefaultImage = 'GUIDiplomacyArrowDown.png'
  end
  object btnPropTab0: TOrbButtonD
    Left = 380
    Top = 186
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab1: TOrbButtonD
    Left = 472
    Top = 186
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab2: TOrbButtonD
    Left = 564
    Top = 186
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab3: TOrbButtonD
    Left = 656
    Top = 186
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab4: TOrbButtonD
    Left = 380
    Top = 210
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab5: TOrbButtonD
    Left = 472
    Top = 210
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab6: TOrbButtonD
    Left = 564
    Top = 210
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnPropTab7: TOrbButtonD
    Left = 656
    Top = 210
    Width = 88
    Height = 22
    DefaultImage = 'GUIDiplomacyTab.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object imgCuProposalPlate: TOrbImageD
    Left = 380
    Top = 238
    Width = 360
    Height = 110
    Image = 'GUIDiplomacyPlate.png'
  end
  object imgCuProposalPaper: TOrbImageD
    Left = 380
    Top = 238
    Width = 360
    Height = 110
    Image = 'GUIDiplomacyPlate.png'
  end
  object lbParamInt0: TOrbLabelD
    Left = 390
    Top = 242
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object tbParamInt0: TOrbTrackBarD
    Left = 390
    Top = 262
    Width = 300
    Height = 20
    TrackBarImage = 'GUIDiplomacyTrack.png'
    CursorDefaultImage = 'GUIDiplomacyTrackCursor.png'
    Min = 0
    Max = 100
    Frequency = 5
    PageSize = 5
  end
  object lbParamInt1: TOrbLabelD
    Left = 390
    Top = 290
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object tbParamInt1: TOrbTrackBarD
    Left = 390
    Top = 310
    Width = 300
    Height = 20
    TrackBarImage = 'GUIDiplomacyTrack.png'
    CursorDefaultImage = 'GUIDiplomacyTrackCursor.png'
    Min = 0
    Max = 100
    Frequency = 5
    PageSize = 5
  end
  object lbParamInt2: TOrbLabelD
    Left = 390
    Top = 338
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object tbParamInt2: TOrbTrackBarD
    Left = 390
    Top = 358
    Width = 300
    Height = 20
    TrackBarImage = 'GUIDiplomacyTrack.png'
    CursorDefaultImage = 'GUIDiplomacyTrackCursor.png'
    Min = 0
    Max = 100
    Frequency = 5
    PageSize = 5
  end
  object imgWarscore: TOrbImageD
    Left = 380
    Top = 354
    Width = 64
    Height = 64
    Image = 'GUIDiplomacyWarscoreFrame.png'
  end
  object imgCuWarscore: TOrbImageD
    Left = 388
    Top = 362
    Width = 48
    Height = 48
  end
  object lbWarscore: TOrbLabelD
    Left = 452
    Top = 376
    Width = 280
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object tbSendMargin: TOrbTrackBarD
    Left = 380
    Top = 430
    Width = 200
    Height = 20
    TrackBarImage = 'GUIDiplomacyTrack.png'
    CursorDefaultImage = 'GUIDiplomacyTrackCursor.png'
    Min = 0
    Max = 50
    Frequency = 5
    PageSize = 5
  end
  object btValidateSend: TOrbButtonD
    Left = 600
    Top = 424
    Width = 140
    Height = 28
    DefaultImage = 'GUIDiplomacySend.png'
    Caption = '$strZyvDipSend'
    Hint = '$strZyvDipSendHint'
    FontId = '1'
    FontColor = 0|0|0|255
  end
  object btViewTreatyInEffect: TOrbButtonD
    Left = 760
    Top = 158
    Width = 56
    Height = 22
    DefaultImage = 'GUIDiplomacyView.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btTreatyAvailable: TOrbButtonD
    Left = 818
    Top = 158
    Width = 56
    Height = 22
    DefaultImage = 'GUIDiplomacyView.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btTreatyToReply: TOrbButtonD
    Left = 876
    Top = 158
    Width = 56
    Height = 22
    DefaultImage = 'GUIDiplomacyView.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btTreatySent: TOrbButtonD
    Left = 934
    Top = 158
    Width = 56
    Height = 22
    DefaultImage = 'GUIDiplomacyView.png'
    Caption = ''
    FontId = '0'
    FontColor = 0|0|0|255
  end
  object btnTreaty0: TOrbButtonD
    Left = 760
    Top = 186
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = 0
  end
  object lbTreaty0: TOrbLabelD
    Left = 796
    Top = 192
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty1: TOrbButtonD
    Left = 760
    Top = 220
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -1
  end
  object lbTreaty1: TOrbLabelD
    Left = 796
    Top = 226
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty2: TOrbButtonD
    Left = 760
    Top = 254
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -2
  end
  object lbTreaty2: TOrbLabelD
    Left = 796
    Top = 260
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty3: TOrbButtonD
    Left = 760
    Top = 288
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -3
  end
  object lbTreaty3: TOrbLabelD
    Left = 796
    Top = 294
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty4: TOrbButtonD
    Left = 760
    Top = 322
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -4
  end
  object lbTreaty4: TOrbLabelD
    Left = 796
    Top = 328
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty5: TOrbButtonD
    Left = 760
    Top = 356
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -5
  end
  object lbTreaty5: TOrbLabelD
    Left = 796
    Top = 362
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty6: TOrbButtonD
    Left = 760
    Top = 390
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -6
  end
  object lbTreaty6: TOrbLabelD
    Left = 796
    Top = 396
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnTreaty7: TOrbButtonD
    Left = 760
    Top = 424
    Width = 30
    Height = 30
    DefaultImage = 'blank'
    DataSetIdx = -7
  end
  object lbTreaty7: TOrbLabelD
    Left = 796
    Top = 430
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btnListDIPrev: TOrbButtonD
    Left = 760
    Top = 464
    Width = 60
    Height = 20
    DefaultImage = 'GUIDiplomacyArrowUp.png'
  end
  object btnListDINext: TOrbButtonD
    Left = 830
    Top = 464
    Width = 60
    Height = 20
    DefaultImage = 'GUIDiplomacyArrowDown.png'
  end
  object btReplyAcceptTreaty: TOrbButtonD
    Left = 760
    Top = 494
    Width = 80
    Height = 24
    DefaultImage = 'GUIDiplomacyAccept.png'
  end
  object btReplyRejectTreaty: TOrbButtonD
    Left = 850
    Top = 494
    Width = 80
    Height = 24
    DefaultImage = 'GUIDiplomacyReject.png'
  end
  object tbReplyMargin: TOrbTrackBarD
    Left = 760
    Top = 526
    Width = 200
    Height = 20
    TrackBarImage = 'GUIDiplomacyTrack.png'
    CursorDefaultImage = 'GUIDiplomacyTrackCursor.png'
    Min = 0
    Max = 50
    Frequency = 5
    PageSize = 5
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIDiplomacyBack.png'
    GameState = stGUIDiplomacy
    Layer = 175
    uid = 52350
    za_storageval1 = 1
  end
end
