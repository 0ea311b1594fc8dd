// The battle log: the battle's title, both sides' flags and commanders,
// the round chooser with the scrolling arrows and the way back to the
// report, the round's totals, then eight unit lines: four of the first
// side, four of the second. Each line: the unit's portrait, name,
// formation and elements committed, its combat events (17 at most) and
// four blocks (start, end, inflicted, suffered) of hits and cohesion.
object GUIBattleLog: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIBattleLog'
  ClientHeight = 616
  ClientWidth = 960
  object lbBattleLogCommonTitle: TOrbLabelD
    Left = 200
    Top = 6
    Width = 560
    Height = 18
    FontId = '1'
    FontColor = 250|236|196|255
    Alignment = taCenter
  end
  object lbBattleLogTitle: TOrbLabelD
    Left = 200
    Top = 26
    Width = 560
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
    Alignment = taCenter
  end
  object imgLeftFlag: TOrbImageD
    Left = 12
    Top = 8
    Width = 40
    Height = 24
  end
  object imgLeftPortrait: TOrbImageD
    Left = 58
    Top = 6
    Width = 40
    Height = 48
  end
  object lbLeftLeaderName: TOrbLabelD
    Left = 12
    Top = 58
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRightFlag: TOrbImageD
    Left = 908
    Top = 8
    Width = 40
    Height = 24
  end
  object imgRightPortrait: TOrbImageD
    Left = 862
    Top = 6
    Width = 40
    Height = 48
  end
  object lbRightLeaderName: TOrbLabelD
    Left = 768
    Top = 58
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
    Alignment = taRightJustify
  end
  object rgRoundNumber: TOrbRadioGroupD
    Left = 200
    Top = 50
    Width = 300
    Height = 24
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'BattleLogRound_OFF.png'
    RbCheckedImg = 'BattleLogRound_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 6
    ItemIndex = 0
    Items.Strings = (
      '1'
      '2'
      '3'
      '4'
      '5'
      '6')
  end
  object lbRoundNumberTitle: TOrbLabelD
    Left = 510
    Top = 54
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object btUpArrow: TOrbButtonD
    Left = 668
    Top = 50
    Width = 24
    Height = 24
    DefaultImage = 'BattleLogUp.png'
  end
  object btDownArrow: TOrbButtonD
    Left = 696
    Top = 50
    Width = 24
    Height = 24
    DefaultImage = 'BattleLogDown.png'
  end
  object btn_ToBattleReport: TOrbButtonD
    Left = 730
    Top = 50
    Width = 80
    Height = 24
    DefaultImage = 'BattleLogToReport.png'
  end
  object lbRoundSummary: TOrbLabelD
    Left = 12
    Top = 80
    Width = 180
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbOwnUnitsCommited: TOrbLabelD
    Left = 200
    Top = 80
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbOppUnitsCommited: TOrbLabelD
    Left = 510
    Top = 80
    Width = 300
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalDone: TOrbLabelD
    Left = 12
    Top = 100
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalHitsDone: TOrbImageD
    Left = 136
    Top = 100
    Width = 16
    Height = 16
  end
  object lbTotalHitsDone: TOrbLabelD
    Left = 156
    Top = 100
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalCohDone: TOrbImageD
    Left = 210
    Top = 100
    Width = 16
    Height = 16
  end
  object lbTotalCohDone: TOrbLabelD
    Left = 230
    Top = 100
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTotalRec: TOrbLabelD
    Left = 300
    Top = 100
    Width = 120
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalHitsRec: TOrbImageD
    Left = 424
    Top = 100
    Width = 16
    Height = 16
  end
  object lbTotalHitsRec: TOrbLabelD
    Left = 444
    Top = 100
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTotalCohRec: TOrbImageD
    Left = 498
    Top = 100
    Width = 16
    Height = 16
  end
  object lbTotalCohRec: TOrbLabelD
    Left = 518
    Top = 100
    Width = 50
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait1: TOrbImageD
    Left = 12
    Top = 124
    Width = 40
    Height = 48
  end
  object lbUnitName1: TOrbLabelD
    Left = 60
    Top = 124
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName1: TOrbLabelD
    Left = 60
    Top = 138
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited1: TOrbLabelD
    Left = 60
    Top = 152
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag1: TOrbImageD
    Left = 60
    Top = 168
    Width = 16
    Height = 16
  end
  object img2Flag1: TOrbImageD
    Left = 78
    Top = 168
    Width = 16
    Height = 16
  end
  object img3Flag1: TOrbImageD
    Left = 96
    Top = 168
    Width = 16
    Height = 16
  end
  object img4Flag1: TOrbImageD
    Left = 114
    Top = 168
    Width = 16
    Height = 16
  end
  object img5Flag1: TOrbImageD
    Left = 132
    Top = 168
    Width = 16
    Height = 16
  end
  object img6Flag1: TOrbImageD
    Left = 150
    Top = 168
    Width = 16
    Height = 16
  end
  object img7Flag1: TOrbImageD
    Left = 168
    Top = 168
    Width = 16
    Height = 16
  end
  object img8Flag1: TOrbImageD
    Left = 186
    Top = 168
    Width = 16
    Height = 16
  end
  object img9Flag1: TOrbImageD
    Left = 204
    Top = 168
    Width = 16
    Height = 16
  end
  object img10Flag1: TOrbImageD
    Left = 222
    Top = 168
    Width = 16
    Height = 16
  end
  object img11Flag1: TOrbImageD
    Left = 240
    Top = 168
    Width = 16
    Height = 16
  end
  object img12Flag1: TOrbImageD
    Left = 258
    Top = 168
    Width = 16
    Height = 16
  end
  object img13Flag1: TOrbImageD
    Left = 276
    Top = 168
    Width = 16
    Height = 16
  end
  object img14Flag1: TOrbImageD
    Left = 294
    Top = 168
    Width = 16
    Height = 16
  end
  object img15Flag1: TOrbImageD
    Left = 312
    Top = 168
    Width = 16
    Height = 16
  end
  object img16Flag1: TOrbImageD
    Left = 330
    Top = 168
    Width = 16
    Height = 16
  end
  object img17Flag1: TOrbImageD
    Left = 348
    Top = 168
    Width = 16
    Height = 16
  end
  object lbStartTitle1: TOrbLabelD
    Left = 400
    Top = 128
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits1: TOrbImageD
    Left = 400
    Top = 148
    Width = 16
    Height = 16
  end
  object lbStartHits1: TOrbLabelD
    Left = 420
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh1: TOrbImageD
    Left = 464
    Top = 148
    Width = 16
    Height = 16
  end
  object lbStartCoh1: TOrbLabelD
    Left = 484
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle1: TOrbLabelD
    Left = 540
    Top = 128
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits1: TOrbImageD
    Left = 540
    Top = 148
    Width = 16
    Height = 16
  end
  object lbEndHits1: TOrbLabelD
    Left = 560
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh1: TOrbImageD
    Left = 604
    Top = 148
    Width = 16
    Height = 16
  end
  object lbEndCoh1: TOrbLabelD
    Left = 624
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle1: TOrbLabelD
    Left = 680
    Top = 128
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits1: TOrbImageD
    Left = 680
    Top = 148
    Width = 16
    Height = 16
  end
  object lbDoneHits1: TOrbLabelD
    Left = 700
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh1: TOrbImageD
    Left = 744
    Top = 148
    Width = 16
    Height = 16
  end
  object lbDoneCoh1: TOrbLabelD
    Left = 764
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle1: TOrbLabelD
    Left = 820
    Top = 128
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits1: TOrbImageD
    Left = 820
    Top = 148
    Width = 16
    Height = 16
  end
  object lbRecHits1: TOrbLabelD
    Left = 840
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh1: TOrbImageD
    Left = 884
    Top = 148
    Width = 16
    Height = 16
  end
  object lbRecCoh1: TOrbLabelD
    Left = 904
    Top = 148
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait2: TOrbImageD
    Left = 12
    Top = 184
    Width = 40
    Height = 48
  end
  object lbUnitName2: TOrbLabelD
    Left = 60
    Top = 184
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName2: TOrbLabelD
    Left = 60
    Top = 198
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited2: TOrbLabelD
    Left = 60
    Top = 212
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag2: TOrbImageD
    Left = 60
    Top = 228
    Width = 16
    Height = 16
  end
  object img2Flag2: TOrbImageD
    Left = 78
    Top = 228
    Width = 16
    Height = 16
  end
  object img3Flag2: TOrbImageD
    Left = 96
    Top = 228
    Width = 16
    Height = 16
  end
  object img4Flag2: TOrbImageD
    Left = 114
    Top = 228
    Width = 16
    Height = 16
  end
  object img5Flag2: TOrbImageD
    Left = 132
    Top = 228
    Width = 16
    Height = 16
  end
  object img6Flag2: TOrbImageD
    Left = 150
    Top = 228
    Width = 16
    Height = 16
  end
  object img7Flag2: TOrbImageD
    Left = 168
    Top = 228
    Width = 16
    Height = 16
  end
  object img8Flag2: TOrbImageD
    Left = 186
    Top = 228
    Width = 16
    Height = 16
  end
  object img9Flag2: TOrbImageD
    Left = 204
    Top = 228
    Width = 16
    Height = 16
  end
  object img10Flag2: TOrbImageD
    Left = 222
    Top = 228
    Width = 16
    Height = 16
  end
  object img11Flag2: TOrbImageD
    Left = 240
    Top = 228
    Width = 16
    Height = 16
  end
  object img12Flag2: TOrbImageD
    Left = 258
    Top = 228
    Width = 16
    Height = 16
  end
  object img13Flag2: TOrbImageD
    Left = 276
    Top = 228
    Width = 16
    Height = 16
  end
  object img14Flag2: TOrbImageD
    Left = 294
    Top = 228
    Width = 16
    Height = 16
  end
  object img15Flag2: TOrbImageD
    Left = 312
    Top = 228
    Width = 16
    Height = 16
  end
  object img16Flag2: TOrbImageD
    Left = 330
    Top = 228
    Width = 16
    Height = 16
  end
  object img17Flag2: TOrbImageD
    Left = 348
    Top = 228
    Width = 16
    Height = 16
  end
  object lbStartTitle2: TOrbLabelD
    Left = 400
    Top = 188
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits2: TOrbImageD
    Left = 400
    Top = 208
    Width = 16
    Height = 16
  end
  object lbStartHits2: TOrbLabelD
    Left = 420
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh2: TOrbImageD
    Left = 464
    Top = 208
    Width = 16
    Height = 16
  end
  object lbStartCoh2: TOrbLabelD
    Left = 484
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle2: TOrbLabelD
    Left = 540
    Top = 188
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits2: TOrbImageD
    Left = 540
    Top = 208
    Width = 16
    Height = 16
  end
  object lbEndHits2: TOrbLabelD
    Left = 560
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh2: TOrbImageD
    Left = 604
    Top = 208
    Width = 16
    Height = 16
  end
  object lbEndCoh2: TOrbLabelD
    Left = 624
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle2: TOrbLabelD
    Left = 680
    Top = 188
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits2: TOrbImageD
    Left = 680
    Top = 208
    Width = 16
    Height = 16
  end
  object lbDoneHits2: TOrbLabelD
    Left = 700
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh2: TOrbImageD
    Left = 744
    Top = 208
    Width = 16
    Height = 16
  end
  object lbDoneCoh2: TOrbLabelD
    Left = 764
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle2: TOrbLabelD
    Left = 820
    Top = 188
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits2: TOrbImageD
    Left = 820
    Top = 208
    Width = 16
    Height = 16
  end
  object lbRecHits2: TOrbLabelD
    Left = 840
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh2: TOrbImageD
    Left = 884
    Top = 208
    Width = 16
    Height = 16
  end
  object lbRecCoh2: TOrbLabelD
    Left = 904
    Top = 208
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait3: TOrbImageD
    Left = 12
    Top = 244
    Width = 40
    Height = 48
  end
  object lbUnitName3: TOrbLabelD
    Left = 60
    Top = 244
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName3: TOrbLabelD
    Left = 60
    Top = 258
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited3: TOrbLabelD
    Left = 60
    Top = 272
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag3: TOrbImageD
    Left = 60
    Top = 288
    Width = 16
    Height = 16
  end
  object img2Flag3: TOrbImageD
    Left = 78
    Top = 288
    Width = 16
    Height = 16
  end
  object img3Flag3: TOrbImageD
    Left = 96
    Top = 288
    Width = 16
    Height = 16
  end
  object img4Flag3: TOrbImageD
    Left = 114
    Top = 288
    Width = 16
    Height = 16
  end
  object img5Flag3: TOrbImageD
    Left = 132
    Top = 288
    Width = 16
    Height = 16
  end
  object img6Flag3: TOrbImageD
    Left = 150
    Top = 288
    Width = 16
    Height = 16
  end
  object img7Flag3: TOrbImageD
    Left = 168
    Top = 288
    Width = 16
    Height = 16
  end
  object img8Flag3: TOrbImageD
    Left = 186
    Top = 288
    Width = 16
    Height = 16
  end
  object img9Flag3: TOrbImageD
    Left = 204
    Top = 288
    Width = 16
    Height = 16
  end
  object img10Flag3: TOrbImageD
    Left = 222
    Top = 288
    Width = 16
    Height = 16
  end
  object img11Flag3: TOrbImageD
    Left = 240
    Top = 288
    Width = 16
    Height = 16
  end
  object img12Flag3: TOrbImageD
    Left = 258
    Top = 288
    Width = 16
    Height = 16
  end
  object img13Flag3: TOrbImageD
    Left = 276
    Top = 288
    Width = 16
    Height = 16
  end
  object img14Flag3: TOrbImageD
    Left = 294
    Top = 288
    Width = 16
    Height = 16
  end
  object img15Flag3: TOrbImageD
    Left = 312
    Top = 288
    Width = 16
    Height = 16
  end
  object img16Flag3: TOrbImageD
    Left = 330
    Top = 288
    Width = 16
    Height = 16
  end
  object img17Flag3: TOrbImageD
    Left = 348
    Top = 288
    Width = 16
    Height = 16
  end
  object lbStartTitle3: TOrbLabelD
    Left = 400
    Top = 248
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits3: TOrbImageD
    Left = 400
    Top = 268
    Width = 16
    Height = 16
  end
  object lbStartHits3: TOrbLabelD
    Left = 420
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh3: TOrbImageD
    Left = 464
    Top = 268
    Width = 16
    Height = 16
  end
  object lbStartCoh3: TOrbLabelD
    Left = 484
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle3: TOrbLabelD
    Left = 540
    Top = 248
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits3: TOrbImageD
    Left = 540
    Top = 268
    Width = 16
    Height = 16
  end
  object lbEndHits3: TOrbLabelD
    Left = 560
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh3: TOrbImageD
    Left = 604
    Top = 268
    Width = 16
    Height = 16
  end
  object lbEndCoh3: TOrbLabelD
    Left = 624
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle3: TOrbLabelD
    Left = 680
    Top = 248
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits3: TOrbImageD
    Left = 680
    Top = 268
    Width = 16
    Height = 16
  end
  object lbDoneHits3: TOrbLabelD
    Left = 700
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh3: TOrbImageD
    Left = 744
    Top = 268
    Width = 16
    Height = 16
  end
  object lbDoneCoh3: TOrbLabelD
    Left = 764
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle3: TOrbLabelD
    Left = 820
    Top = 248
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits3: TOrbImageD
    Left = 820
    Top = 268
    Width = 16
    Height = 16
  end
  object lbRecHits3: TOrbLabelD
    Left = 840
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh3: TOrbImageD
    Left = 884
    Top = 268
    Width = 16
    Height = 16
  end
  object lbRecCoh3: TOrbLabelD
    Left = 904
    Top = 268
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait4: TOrbImageD
    Left = 12
    Top = 304
    Width = 40
    Height = 48
  end
  object lbUnitName4: TOrbLabelD
    Left = 60
    Top = 304
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName4: TOrbLabelD
    Left = 60
    Top = 318
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited4: TOrbLabelD
    Left = 60
    Top = 332
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag4: TOrbImageD
    Left = 60
    Top = 348
    Width = 16
    Height = 16
  end
  object img2Flag4: TOrbImageD
    Left = 78
    Top = 348
    Width = 16
    Height = 16
  end
  object img3Flag4: TOrbImageD
    Left = 96
    Top = 348
    Width = 16
    Height = 16
  end
  object img4Flag4: TOrbImageD
    Left = 114
    Top = 348
    Width = 16
    Height = 16
  end
  object img5Flag4: TOrbImageD
    Left = 132
    Top = 348
    Width = 16
    Height = 16
  end
  object img6Flag4: TOrbImageD
    Left = 150
    Top = 348
    Width = 16
    Height = 16
  end
  object img7Flag4: TOrbImageD
    Left = 168
    Top = 348
    Width = 16
    Height = 16
  end
  object img8Flag4: TOrbImageD
    Left = 186
    Top = 348
    Width = 16
    Height = 16
  end
  object img9Flag4: TOrbImageD
    Left = 204
    Top = 348
    Width = 16
    Height = 16
  end
  object img10Flag4: TOrbImageD
    Left = 222
    Top = 348
    Width = 16
    Height = 16
  end
  object img11Flag4: TOrbImageD
    Left = 240
    Top = 348
    Width = 16
    Height = 16
  end
  object img12Flag4: TOrbImageD
    Left = 258
    Top = 348
    Width = 16
    Height = 16
  end
  object img13Flag4: TOrbImageD
    Left = 276
    Top = 348
    Width = 16
    Height = 16
  end
  object img14Flag4: TOrbImageD
    Left = 294
    Top = 348
    Width = 16
    Height = 16
  end
  object img15Flag4: TOrbImageD
    Left = 312
    Top = 348
    Width = 16
    Height = 16
  end
  object img16Flag4: TOrbImageD
    Left = 330
    Top = 348
    Width = 16
    Height = 16
  end
  object img17Flag4: TOrbImageD
    Left = 348
    Top = 348
    Width = 16
    Height = 16
  end
  object lbStartTitle4: TOrbLabelD
    Left = 400
    Top = 308
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits4: TOrbImageD
    Left = 400
    Top = 328
    Width = 16
    Height = 16
  end
  object lbStartHits4: TOrbLabelD
    Left = 420
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh4: TOrbImageD
    Left = 464
    Top = 328
    Width = 16
    Height = 16
  end
  object lbStartCoh4: TOrbLabelD
    Left = 484
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle4: TOrbLabelD
    Left = 540
    Top = 308
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits4: TOrbImageD
    Left = 540
    Top = 328
    Width = 16
    Height = 16
  end
  object lbEndHits4: TOrbLabelD
    Left = 560
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh4: TOrbImageD
    Left = 604
    Top = 328
    Width = 16
    Height = 16
  end
  object lbEndCoh4: TOrbLabelD
    Left = 624
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle4: TOrbLabelD
    Left = 680
    Top = 308
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits4: TOrbImageD
    Left = 680
    Top = 328
    Width = 16
    Height = 16
  end
  object lbDoneHits4: TOrbLabelD
    Left = 700
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh4: TOrbImageD
    Left = 744
    Top = 328
    Width = 16
    Height = 16
  end
  object lbDoneCoh4: TOrbLabelD
    Left = 764
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle4: TOrbLabelD
    Left = 820
    Top = 308
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits4: TOrbImageD
    Left = 820
    Top = 328
    Width = 16
    Height = 16
  end
  object lbRecHits4: TOrbLabelD
    Left = 840
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh4: TOrbImageD
    Left = 884
    Top = 328
    Width = 16
    Height = 16
  end
  object lbRecCoh4: TOrbLabelD
    Left = 904
    Top = 328
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait5: TOrbImageD
    Left = 12
    Top = 372
    Width = 40
    Height = 48
  end
  object lbUnitName5: TOrbLabelD
    Left = 60
    Top = 372
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName5: TOrbLabelD
    Left = 60
    Top = 386
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited5: TOrbLabelD
    Left = 60
    Top = 400
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag5: TOrbImageD
    Left = 60
    Top = 416
    Width = 16
    Height = 16
  end
  object img2Flag5: TOrbImageD
    Left = 78
    Top = 416
    Width = 16
    Height = 16
  end
  object img3Flag5: TOrbImageD
    Left = 96
    Top = 416
    Width = 16
    Height = 16
  end
  object img4Flag5: TOrbImageD
    Left = 114
    Top = 416
    Width = 16
    Height = 16
  end
  object img5Flag5: TOrbImageD
    Left = 132
    Top = 416
    Width = 16
    Height = 16
  end
  object img6Flag5: TOrbImageD
    Left = 150
    Top = 416
    Width = 16
    Height = 16
  end
  object img7Flag5: TOrbImageD
    Left = 168
    Top = 416
    Width = 16
    Height = 16
  end
  object img8Flag5: TOrbImageD
    Left = 186
    Top = 416
    Width = 16
    Height = 16
  end
  object img9Flag5: TOrbImageD
    Left = 204
    Top = 416
    Width = 16
    Height = 16
  end
  object img10Flag5: TOrbImageD
    Left = 222
    Top = 416
    Width = 16
    Height = 16
  end
  object img11Flag5: TOrbImageD
    Left = 240
    Top = 416
    Width = 16
    Height = 16
  end
  object img12Flag5: TOrbImageD
    Left = 258
    Top = 416
    Width = 16
    Height = 16
  end
  object img13Flag5: TOrbImageD
    Left = 276
    Top = 416
    Width = 16
    Height = 16
  end
  object img14Flag5: TOrbImageD
    Left = 294
    Top = 416
    Width = 16
    Height = 16
  end
  object img15Flag5: TOrbImageD
    Left = 312
    Top = 416
    Width = 16
    Height = 16
  end
  object img16Flag5: TOrbImageD
    Left = 330
    Top = 416
    Width = 16
    Height = 16
  end
  object img17Flag5: TOrbImageD
    Left = 348
    Top = 416
    Width = 16
    Height = 16
  end
  object lbStartTitle5: TOrbLabelD
    Left = 400
    Top = 376
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits5: TOrbImageD
    Left = 400
    Top = 396
    Width = 16
    Height = 16
  end
  object lbStartHits5: TOrbLabelD
    Left = 420
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh5: TOrbImageD
    Left = 464
    Top = 396
    Width = 16
    Height = 16
  end
  object lbStartCoh5: TOrbLabelD
    Left = 484
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle5: TOrbLabelD
    Left = 540
    Top = 376
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits5: TOrbImageD
    Left = 540
    Top = 396
    Width = 16
    Height = 16
  end
  object lbEndHits5: TOrbLabelD
    Left = 560
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh5: TOrbImageD
    Left = 604
    Top = 396
    Width = 16
    Height = 16
  end
  object lbEndCoh5: TOrbLabelD
    Left = 624
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle5: TOrbLabelD
    Left = 680
    Top = 376
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits5: TOrbImageD
    Left = 680
    Top = 396
    Width = 16
    Height = 16
  end
  object lbDoneHits5: TOrbLabelD
    Left = 700
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh5: TOrbImageD
    Left = 744
    Top = 396
    Width = 16
    Height = 16
  end
  object lbDoneCoh5: TOrbLabelD
    Left = 764
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle5: TOrbLabelD
    Left = 820
    Top = 376
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits5: TOrbImageD
    Left = 820
    Top = 396
    Width = 16
    Height = 16
  end
  object lbRecHits5: TOrbLabelD
    Left = 840
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh5: TOrbImageD
    Left = 884
    Top = 396
    Width = 16
    Height = 16
  end
  object lbRecCoh5: TOrbLabelD
    Left = 904
    Top = 396
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait6: TOrbImageD
    Left = 12
    Top = 432
    Width = 40
    Height = 48
  end
  object lbUnitName6: TOrbLabelD
    Left = 60
    Top = 432
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName6: TOrbLabelD
    Left = 60
    Top = 446
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited6: TOrbLabelD
    Left = 60
    Top = 460
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag6: TOrbImageD
    Left = 60
    Top = 476
    Width = 16
    Height = 16
  end
  object img2Flag6: TOrbImageD
    Left = 78
    Top = 476
    Width = 16
    Height = 16
  end
  object img3Flag6: TOrbImageD
    Left = 96
    Top = 476
    Width = 16
    Height = 16
  end
  object img4Flag6: TOrbImageD
    Left = 114
    Top = 476
    Width = 16
    Height = 16
  end
  object img5Flag6: TOrbImageD
    Left = 132
    Top = 476
    Width = 16
    Height = 16
  end
  object img6Flag6: TOrbImageD
    Left = 150
    Top = 476
    Width = 16
    Height = 16
  end
  object img7Flag6: TOrbImageD
    Left = 168
    Top = 476
    Width = 16
    Height = 16
  end
  object img8Flag6: TOrbImageD
    Left = 186
    Top = 476
    Width = 16
    Height = 16
  end
  object img9Flag6: TOrbImageD
    Left = 204
    Top = 476
    Width = 16
    Height = 16
  end
  object img10Flag6: TOrbImageD
    Left = 222
    Top = 476
    Width = 16
    Height = 16
  end
  object img11Flag6: TOrbImageD
    Left = 240
    Top = 476
    Width = 16
    Height = 16
  end
  object img12Flag6: TOrbImageD
    Left = 258
    Top = 476
    Width = 16
    Height = 16
  end
  object img13Flag6: TOrbImageD
    Left = 276
    Top = 476
    Width = 16
    Height = 16
  end
  object img14Flag6: TOrbImageD
    Left = 294
    Top = 476
    Width = 16
    Height = 16
  end
  object img15Flag6: TOrbImageD
    Left = 312
    Top = 476
    Width = 16
    Height = 16
  end
  object img16Flag6: TOrbImageD
    Left = 330
    Top = 476
    Width = 16
    Height = 16
  end
  object img17Flag6: TOrbImageD
    Left = 348
    Top = 476
    Width = 16
    Height = 16
  end
  object lbStartTitle6: TOrbLabelD
    Left = 400
    Top = 436
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits6: TOrbImageD
    Left = 400
    Top = 456
    Width = 16
    Height = 16
  end
  object lbStartHits6: TOrbLabelD
    Left = 420
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh6: TOrbImageD
    Left = 464
    Top = 456
    Width = 16
    Height = 16
  end
  object lbStartCoh6: TOrbLabelD
    Left = 484
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle6: TOrbLabelD
    Left = 540
    Top = 436
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits6: TOrbImageD
    Left = 540
    Top = 456
    Width = 16
    Height = 16
  end
  object lbEndHits6: TOrbLabelD
    Left = 560
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh6: TOrbImageD
    Left = 604
    Top = 456
    Width = 16
    Height = 16
  end
  object lbEndCoh6: TOrbLabelD
    Left = 624
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle6: TOrbLabelD
    Left = 680
    Top = 436
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits6: TOrbImageD
    Left = 680
    Top = 456
    Width = 16
    Height = 16
  end
  object lbDoneHits6: TOrbLabelD
    Left = 700
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh6: TOrbImageD
    Left = 744
    Top = 456
    Width = 16
    Height = 16
  end
  object lbDoneCoh6: TOrbLabelD
    Left = 764
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle6: TOrbLabelD
    Left = 820
    Top = 436
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits6: TOrbImageD
    Left = 820
    Top = 456
    Width = 16
    Height = 16
  end
  object lbRecHits6: TOrbLabelD
    Left = 840
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh6: TOrbImageD
    Left = 884
    Top = 456
    Width = 16
    Height = 16
  end
  object lbRecCoh6: TOrbLabelD
    Left = 904
    Top = 456
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait7: TOrbImageD
    Left = 12
    Top = 492
    Width = 40
    Height = 48
  end
  object lbUnitName7: TOrbLabelD
    Left = 60
    Top = 492
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName7: TOrbLabelD
    Left = 60
    Top = 506
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited7: TOrbLabelD
    Left = 60
    Top = 520
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag7: TOrbImageD
    Left = 60
    Top = 536
    Width = 16
    Height = 16
  end
  object img2Flag7: TOrbImageD
    Left = 78
    Top = 536
    Width = 16
    Height = 16
  end
  object img3Flag7: TOrbImageD
    Left = 96
    Top = 536
    Width = 16
    Height = 16
  end
  object img4Flag7: TOrbImageD
    Left = 114
    Top = 536
    Width = 16
    Height = 16
  end
  object img5Flag7: TOrbImageD
    Left = 132
    Top = 536
    Width = 16
    Height = 16
  end
  object img6Flag7: TOrbImageD
    Left = 150
    Top = 536
    Width = 16
    Height = 16
  end
  object img7Flag7: TOrbImageD
    Left = 168
    Top = 536
    Width = 16
    Height = 16
  end
  object img8Flag7: TOrbImageD
    Left = 186
    Top = 536
    Width = 16
    Height = 16
  end
  object img9Flag7: TOrbImageD
    Left = 204
    Top = 536
    Width = 16
    Height = 16
  end
  object img10Flag7: TOrbImageD
    Left = 222
    Top = 536
    Width = 16
    Height = 16
  end
  object img11Flag7: TOrbImageD
    Left = 240
    Top = 536
    Width = 16
    Height = 16
  end
  object img12Flag7: TOrbImageD
    Left = 258
    Top = 536
    Width = 16
    Height = 16
  end
  object img13Flag7: TOrbImageD
    Left = 276
    Top = 536
    Width = 16
    Height = 16
  end
  object img14Flag7: TOrbImageD
    Left = 294
    Top = 536
    Width = 16
    Height = 16
  end
  object img15Flag7: TOrbImageD
    Left = 312
    Top = 536
    Width = 16
    Height = 16
  end
  object img16Flag7: TOrbImageD
    Left = 330
    Top = 536
    Width = 16
    Height = 16
  end
  object img17Flag7: TOrbImageD
    Left = 348
    Top = 536
    Width = 16
    Height = 16
  end
  object lbStartTitle7: TOrbLabelD
    Left = 400
    Top = 496
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits7: TOrbImageD
    Left = 400
    Top = 516
    Width = 16
    Height = 16
  end
  object lbStartHits7: TOrbLabelD
    Left = 420
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh7: TOrbImageD
    Left = 464
    Top = 516
    Width = 16
    Height = 16
  end
  object lbStartCoh7: TOrbLabelD
    Left = 484
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle7: TOrbLabelD
    Left = 540
    Top = 496
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits7: TOrbImageD
    Left = 540
    Top = 516
    Width = 16
    Height = 16
  end
  object lbEndHits7: TOrbLabelD
    Left = 560
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh7: TOrbImageD
    Left = 604
    Top = 516
    Width = 16
    Height = 16
  end
  object lbEndCoh7: TOrbLabelD
    Left = 624
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle7: TOrbLabelD
    Left = 680
    Top = 496
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits7: TOrbImageD
    Left = 680
    Top = 516
    Width = 16
    Height = 16
  end
  object lbDoneHits7: TOrbLabelD
    Left = 700
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh7: TOrbImageD
    Left = 744
    Top = 516
    Width = 16
    Height = 16
  end
  object lbDoneCoh7: TOrbLabelD
    Left = 764
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle7: TOrbLabelD
    Left = 820
    Top = 496
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits7: TOrbImageD
    Left = 820
    Top = 516
    Width = 16
    Height = 16
  end
  object lbRecHits7: TOrbLabelD
    Left = 840
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh7: TOrbImageD
    Left = 884
    Top = 516
    Width = 16
    Height = 16
  end
  object lbRecCoh7: TOrbLabelD
    Left = 904
    Top = 516
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgPortrait8: TOrbImageD
    Left = 12
    Top = 552
    Width = 40
    Height = 48
  end
  object lbUnitName8: TOrbLabelD
    Left = 60
    Top = 552
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGroupName8: TOrbLabelD
    Left = 60
    Top = 566
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCommited8: TOrbLabelD
    Left = 60
    Top = 580
    Width = 330
    Height = 14
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img1Flag8: TOrbImageD
    Left = 60
    Top = 596
    Width = 16
    Height = 16
  end
  object img2Flag8: TOrbImageD
    Left = 78
    Top = 596
    Width = 16
    Height = 16
  end
  object img3Flag8: TOrbImageD
    Left = 96
    Top = 596
    Width = 16
    Height = 16
  end
  object img4Flag8: TOrbImageD
    Left = 114
    Top = 596
    Width = 16
    Height = 16
  end
  object img5Flag8: TOrbImageD
    Left = 132
    Top = 596
    Width = 16
    Height = 16
  end
  object img6Flag8: TOrbImageD
    Left = 150
    Top = 596
    Width = 16
    Height = 16
  end
  object img7Flag8: TOrbImageD
    Left = 168
    Top = 596
    Width = 16
    Height = 16
  end
  object img8Flag8: TOrbImageD
    Left = 186
    Top = 596
    Width = 16
    Height = 16
  end
  object img9Flag8: TOrbImageD
    Left = 204
    Top = 596
    Width = 16
    Height = 16
  end
  object img10Flag8: TOrbImageD
    Left = 222
    Top = 596
    Width = 16
    Height = 16
  end
  object img11Flag8: TOrbImageD
    Left = 240
    Top = 596
    Width = 16
    Height = 16
  end
  object img12Flag8: TOrbImageD
    Left = 258
    Top = 596
    Width = 16
    Height = 16
  end
  object img13Flag8: TOrbImageD
    Left = 276
    Top = 596
    Width = 16
    Height = 16
  end
  object img14Flag8: TOrbImageD
    Left = 294
    Top = 596
    Width = 16
    Height = 16
  end
  object img15Flag8: TOrbImageD
    Left = 312
    Top = 596
    Width = 16
    Height = 16
  end
  object img16Flag8: TOrbImageD
    Left = 330
    Top = 596
    Width = 16
    Height = 16
  end
  object img17Flag8: TOrbImageD
    Left = 348
    Top = 596
    Width = 16
    Height = 16
  end
  object lbStartTitle8: TOrbLabelD
    Left = 400
    Top = 556
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartHits8: TOrbImageD
    Left = 400
    Top = 576
    Width = 16
    Height = 16
  end
  object lbStartHits8: TOrbLabelD
    Left = 420
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgStartCoh8: TOrbImageD
    Left = 464
    Top = 576
    Width = 16
    Height = 16
  end
  object lbStartCoh8: TOrbLabelD
    Left = 484
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbEndTitle8: TOrbLabelD
    Left = 540
    Top = 556
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndHits8: TOrbImageD
    Left = 540
    Top = 576
    Width = 16
    Height = 16
  end
  object lbEndHits8: TOrbLabelD
    Left = 560
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgEndCoh8: TOrbImageD
    Left = 604
    Top = 576
    Width = 16
    Height = 16
  end
  object lbEndCoh8: TOrbLabelD
    Left = 624
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDoneTitle8: TOrbLabelD
    Left = 680
    Top = 556
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneHits8: TOrbImageD
    Left = 680
    Top = 576
    Width = 16
    Height = 16
  end
  object lbDoneHits8: TOrbLabelD
    Left = 700
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgDoneCoh8: TOrbImageD
    Left = 744
    Top = 576
    Width = 16
    Height = 16
  end
  object lbDoneCoh8: TOrbLabelD
    Left = 764
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRecTitle8: TOrbLabelD
    Left = 820
    Top = 556
    Width = 130
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecHits8: TOrbImageD
    Left = 820
    Top = 576
    Width = 16
    Height = 16
  end
  object lbRecHits8: TOrbLabelD
    Left = 840
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRecCoh8: TOrbImageD
    Left = 884
    Top = 576
    Width = 16
    Height = 16
  end
  object lbRecCoh8: TOrbLabelD
    Left = 904
    Top = 576
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIBattleLogBack.png'
    GameState = stBattleLog
    Layer = 175
    uid = 52020
  end
end
