// The national summary: the title, the rulers' frame with the two
// rulers' titles, portraits and names, the three ratings with their
// hints, the missions (four rows a page: the first storage value) with
// their six hint images, six government option buttons, and the twelve
// attribute kinds of four levels each. Entries 669 to 734 of the data
// set.
object GUINationalSum: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUINationalSum'
  ClientHeight = 360
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 600
    Height = 20
    DataSetIdx = 728
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object imgRulersFrame: TOrbImageD
    Left = 20
    Top = 40
    Width = 260
    Height = 150
    DataSetIdx = 669
  end
  object lbRulerTitle1: TOrbLabelD
    Left = 30
    Top = 46
    Width = 110
    Height = 16
    DataSetIdx = 670
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRuler1: TOrbImageD
    Left = 40
    Top = 66
    Width = 80
    Height = 96
    DataSetIdx = 671
  end
  object lbRulerName1: TOrbLabelD
    Left = 30
    Top = 166
    Width = 110
    Height = 16
    DataSetIdx = 672
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbRulerTitle2: TOrbLabelD
    Left = 160
    Top = 46
    Width = 110
    Height = 16
    DataSetIdx = 673
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgRuler2: TOrbImageD
    Left = 170
    Top = 66
    Width = 80
    Height = 96
    DataSetIdx = 674
  end
  object lbRulerName2: TOrbLabelD
    Left = 160
    Top = 166
    Width = 110
    Height = 16
    DataSetIdx = 675
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img_cmd_stat1: TOrbImageD
    Left = 300
    Top = 46
    Width = 32
    Height = 32
    Image = 'GUINationalSum_Stat1.png'
  end
  object lbStat1: TOrbLabelD
    Left = 336
    Top = 54
    Width = 30
    Height = 16
    DataSetIdx = 676
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img_cmd_stat2: TOrbImageD
    Left = 370
    Top = 46
    Width = 32
    Height = 32
    Image = 'GUINationalSum_Stat2.png'
  end
  object lbStat2: TOrbLabelD
    Left = 406
    Top = 54
    Width = 30
    Height = 16
    DataSetIdx = 677
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object img_cmd_stat3: TOrbImageD
    Left = 440
    Top = 46
    Width = 32
    Height = 32
    Image = 'GUINationalSum_Stat3.png'
  end
  object lbStat3: TOrbLabelD
    Left = 476
    Top = 54
    Width = 30
    Height = 16
    DataSetIdx = 678
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMissions: TOrbLabelD
    Left = 300
    Top = 100
    Width = 320
    Height = 90
    DataSetIdx = 679
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgMission1: TOrbImageD
    Left = 300
    Top = 196
    Width = 48
    Height = 16
  end
  object imgMission2: TOrbImageD
    Left = 354
    Top = 196
    Width = 48
    Height = 16
  end
  object imgMission3: TOrbImageD
    Left = 408
    Top = 196
    Width = 48
    Height = 16
  end
  object imgMission4: TOrbImageD
    Left = 462
    Top = 196
    Width = 48
    Height = 16
  end
  object imgMission5: TOrbImageD
    Left = 516
    Top = 196
    Width = 48
    Height = 16
  end
  object imgMission6: TOrbImageD
    Left = 570
    Top = 196
    Width = 48
    Height = 16
  end
  object img_Faction_opt1: TOrbButtonD
    Left = 20
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 729
  end
  object img_Faction_opt2: TOrbButtonD
    Left = 72
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 730
  end
  object img_Faction_opt3: TOrbButtonD
    Left = 124
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 731
  end
  object img_Faction_opt4: TOrbButtonD
    Left = 176
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 732
  end
  object img_Faction_opt5: TOrbButtonD
    Left = 228
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 733
  end
  object img_Faction_opt6: TOrbButtonD
    Left = 280
    Top = 220
    Width = 48
    Height = 48
    DataSetIdx = 734
  end
  object imgNationalAtbItem00: TOrbImageD
    Left = 20
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 680
  end
  object imgNationalAtbItem01: TOrbImageD
    Left = 45
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 681
  end
  object imgNationalAtbItem02: TOrbImageD
    Left = 70
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 682
  end
  object imgNationalAtbItem03: TOrbImageD
    Left = 95
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 683
  end
  object imgNationalAtbItem10: TOrbImageD
    Left = 124
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 684
  end
  object imgNationalAtbItem11: TOrbImageD
    Left = 149
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 685
  end
  object imgNationalAtbItem12: TOrbImageD
    Left = 174
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 686
  end
  object imgNationalAtbItem13: TOrbImageD
    Left = 199
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 687
  end
  object imgNationalAtbItem20: TOrbImageD
    Left = 228
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 688
  end
  object imgNationalAtbItem21: TOrbImageD
    Left = 253
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 689
  end
  object imgNationalAtbItem22: TOrbImageD
    Left = 278
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 690
  end
  object imgNationalAtbItem23: TOrbImageD
    Left = 303
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 691
  end
  object imgNationalAtbItem30: TOrbImageD
    Left = 332
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 692
  end
  object imgNationalAtbItem31: TOrbImageD
    Left = 357
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 693
  end
  object imgNationalAtbItem32: TOrbImageD
    Left = 382
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 694
  end
  object imgNationalAtbItem33: TOrbImageD
    Left = 407
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 695
  end
  object imgNationalAtbItem40: TOrbImageD
    Left = 436
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 696
  end
  object imgNationalAtbItem41: TOrbImageD
    Left = 461
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 697
  end
  object imgNationalAtbItem42: TOrbImageD
    Left = 486
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 698
  end
  object imgNationalAtbItem43: TOrbImageD
    Left = 511
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 699
  end
  object imgNationalAtbItem50: TOrbImageD
    Left = 540
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 700
  end
  object imgNationalAtbItem51: TOrbImageD
    Left = 565
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 701
  end
  object imgNationalAtbItem52: TOrbImageD
    Left = 590
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 702
  end
  object imgNationalAtbItem53: TOrbImageD
    Left = 615
    Top = 290
    Width = 24
    Height = 24
    DataSetIdx = 703
  end
  object imgNationalAtbItem60: TOrbImageD
    Left = 20
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 704
  end
  object imgNationalAtbItem61: TOrbImageD
    Left = 45
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 705
  end
  object imgNationalAtbItem62: TOrbImageD
    Left = 70
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 706
  end
  object imgNationalAtbItem63: TOrbImageD
    Left = 95
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 707
  end
  object imgNationalAtbItem70: TOrbImageD
    Left = 124
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 708
  end
  object imgNationalAtbItem71: TOrbImageD
    Left = 149
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 709
  end
  object imgNationalAtbItem72: TOrbImageD
    Left = 174
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 710
  end
  object imgNationalAtbItem73: TOrbImageD
    Left = 199
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 711
  end
  object imgNationalAtbItem80: TOrbImageD
    Left = 228
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 712
  end
  object imgNationalAtbItem81: TOrbImageD
    Left = 253
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 713
  end
  object imgNationalAtbItem82: TOrbImageD
    Left = 278
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 714
  end
  object imgNationalAtbItem83: TOrbImageD
    Left = 303
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 715
  end
  object imgNationalAtbItem90: TOrbImageD
    Left = 332
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 716
  end
  object imgNationalAtbItem91: TOrbImageD
    Left = 357
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 717
  end
  object imgNationalAtbItem92: TOrbImageD
    Left = 382
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 718
  end
  object imgNationalAtbItem93: TOrbImageD
    Left = 407
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 719
  end
  object imgNationalAtbItem100: TOrbImageD
    Left = 436
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 720
  end
  object imgNationalAtbItem101: TOrbImageD
    Left = 461
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 721
  end
  object imgNationalAtbItem102: TOrbImageD
    Left = 486
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 722
  end
  object imgNationalAtbItem103: TOrbImageD
    Left = 511
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 723
  end
  object imgNationalAtbItem110: TOrbImageD
    Left = 540
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 724
  end
  object imgNationalAtbItem111: TOrbImageD
    Left = 565
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 725
  end
  object imgNationalAtbItem112: TOrbImageD
    Left = 590
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 726
  end
  object imgNationalAtbItem113: TOrbImageD
    Left = 615
    Top = 320
    Width = 24
    Height = 24
    DataSetIdx = 727
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUINationalSumBack.png'
    GameState = stNationalSum
    Layer = 172
    za_storageval1 = 4
    uid = 52453
  end
end
