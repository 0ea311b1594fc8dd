// The crisis report: the summary between the two rulers, one row per
// round (the cards of the four parties and the crisis values after the
// round) and the two boxes that step through the rounds.
object GUICrisisReport: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUICrisisReport'
  ClientHeight = 600
  ClientWidth = 720
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 8
    Width = 680
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbCrisisSummary: TOrbLabelD
    Left = 84
    Top = 34
    Width = 552
    Height = 60
    FontId = '0'
    FontColor = 236|226|200|255
    MultiLines = True
    AdvText = True
  end
  object imgInitRulerPortrait: TOrbImageD
    Left = 20
    Top = 34
    Width = 48
    Height = 60
  end
  object imgTargetRulerPortrait: TOrbImageD
    Left = 652
    Top = 34
    Width = 48
    Height = 60
  end
  object btInit1: TOrbButtonD
    Left = 20
    Top = 104
    Width = 48
    Height = 64
  end
  object btTrgt1: TOrbButtonD
    Left = 76
    Top = 104
    Width = 48
    Height = 64
  end
  object bt3P1: TOrbButtonD
    Left = 132
    Top = 104
    Width = 48
    Height = 64
  end
  object bt4P1: TOrbButtonD
    Left = 188
    Top = 104
    Width = 48
    Height = 64
  end
  object lbCI1: TOrbLabelD
    Left = 260
    Top = 128
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom1: TOrbLabelD
    Left = 350
    Top = 128
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC1: TOrbLabelD
    Left = 440
    Top = 128
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres1: TOrbLabelD
    Left = 530
    Top = 128
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats1: TOrbImageD
    Left = 620
    Top = 124
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object btInit2: TOrbButtonD
    Left = 20
    Top = 174
    Width = 48
    Height = 64
  end
  object btTrgt2: TOrbButtonD
    Left = 76
    Top = 174
    Width = 48
    Height = 64
  end
  object bt3P2: TOrbButtonD
    Left = 132
    Top = 174
    Width = 48
    Height = 64
  end
  object bt4P2: TOrbButtonD
    Left = 188
    Top = 174
    Width = 48
    Height = 64
  end
  object lbCI2: TOrbLabelD
    Left = 260
    Top = 198
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom2: TOrbLabelD
    Left = 350
    Top = 198
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC2: TOrbLabelD
    Left = 440
    Top = 198
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres2: TOrbLabelD
    Left = 530
    Top = 198
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats2: TOrbImageD
    Left = 620
    Top = 194
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object btInit3: TOrbButtonD
    Left = 20
    Top = 244
    Width = 48
    Height = 64
  end
  object btTrgt3: TOrbButtonD
    Left = 76
    Top = 244
    Width = 48
    Height = 64
  end
  object bt3P3: TOrbButtonD
    Left = 132
    Top = 244
    Width = 48
    Height = 64
  end
  object bt4P3: TOrbButtonD
    Left = 188
    Top = 244
    Width = 48
    Height = 64
  end
  object lbCI3: TOrbLabelD
    Left = 260
    Top = 268
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom3: TOrbLabelD
    Left = 350
    Top = 268
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC3: TOrbLabelD
    Left = 440
    Top = 268
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres3: TOrbLabelD
    Left = 530
    Top = 268
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats3: TOrbImageD
    Left = 620
    Top = 264
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object btInit4: TOrbButtonD
    Left = 20
    Top = 314
    Width = 48
    Height = 64
  end
  object btTrgt4: TOrbButtonD
    Left = 76
    Top = 314
    Width = 48
    Height = 64
  end
  object bt3P4: TOrbButtonD
    Left = 132
    Top = 314
    Width = 48
    Height = 64
  end
  object bt4P4: TOrbButtonD
    Left = 188
    Top = 314
    Width = 48
    Height = 64
  end
  object lbCI4: TOrbLabelD
    Left = 260
    Top = 338
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom4: TOrbLabelD
    Left = 350
    Top = 338
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC4: TOrbLabelD
    Left = 440
    Top = 338
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres4: TOrbLabelD
    Left = 530
    Top = 338
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats4: TOrbImageD
    Left = 620
    Top = 334
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object btInit5: TOrbButtonD
    Left = 20
    Top = 384
    Width = 48
    Height = 64
  end
  object btTrgt5: TOrbButtonD
    Left = 76
    Top = 384
    Width = 48
    Height = 64
  end
  object bt3P5: TOrbButtonD
    Left = 132
    Top = 384
    Width = 48
    Height = 64
  end
  object bt4P5: TOrbButtonD
    Left = 188
    Top = 384
    Width = 48
    Height = 64
  end
  object lbCI5: TOrbLabelD
    Left = 260
    Top = 408
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom5: TOrbLabelD
    Left = 350
    Top = 408
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC5: TOrbLabelD
    Left = 440
    Top = 408
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres5: TOrbLabelD
    Left = 530
    Top = 408
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats5: TOrbImageD
    Left = 620
    Top = 404
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object btInit6: TOrbButtonD
    Left = 20
    Top = 454
    Width = 48
    Height = 64
  end
  object btTrgt6: TOrbButtonD
    Left = 76
    Top = 454
    Width = 48
    Height = 64
  end
  object bt3P6: TOrbButtonD
    Left = 132
    Top = 454
    Width = 48
    Height = 64
  end
  object bt4P6: TOrbButtonD
    Left = 188
    Top = 454
    Width = 48
    Height = 64
  end
  object lbCI6: TOrbLabelD
    Left = 260
    Top = 478
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbDom6: TOrbLabelD
    Left = 350
    Top = 478
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbJC6: TOrbLabelD
    Left = 440
    Top = 478
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object lbPres6: TOrbLabelD
    Left = 530
    Top = 478
    Width = 80
    Height = 16
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStats6: TOrbImageD
    Left = 620
    Top = 474
    Width = 24
    Height = 24
    Image = 'CrisisStats.png'
  end
  object imgLeftBox: TOrbImageD
    Left = 20
    Top = 532
    Width = 64
    Height = 48
  end
  object imgRightBox: TOrbImageD
    Left = 636
    Top = 532
    Width = 64
    Height = 48
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUICrisisReportBack.png'
    GameState = stCrisisReport
    Layer = 175
    uid = 52114
  end
end
