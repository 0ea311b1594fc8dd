// The population window: three region-kind filters, the region table's 29
// column headers over its string grid (one line a cell, bound to slot 569),
// five reform slots (588..592), six pie charts with their titles (581..586,
// 575..580) and the needs table by need group and class (587).
object GUIPopulation: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIPopulation'
  ClientHeight = 640
  ClientWidth = 1200
  object lbTitle: TOrbLabelD
    Left = 120
    Top = 12
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Caption = '$strGUIPop_Title'
  end
  object btnRgnNatFilter: TOrbButtonD
    Left = 16
    Top = 10
    Width = 28
    Height = 22
    TwoStates = True
    Checked = True
    DefaultImage = 'GUIPopulationFilterNat.png'
    DownImage = 'GUIPopulationFilterNatOn.png'
  end
  object btnRgnColFilter: TOrbButtonD
    Left = 48
    Top = 10
    Width = 28
    Height = 22
    TwoStates = True
    Checked = True
    DefaultImage = 'GUIPopulationFilterCol.png'
    DownImage = 'GUIPopulationFilterColOn.png'
  end
  object btnRgnOtherFilter: TOrbButtonD
    Left = 80
    Top = 10
    Width = 28
    Height = 22
    TwoStates = True
    Checked = True
    DefaultImage = 'GUIPopulationFilterOth.png'
    DownImage = 'GUIPopulationFilterOthOn.png'
  end
  object imgRgnLstColHead1: TOrbButtonD
    Left = 16
    Top = 40
    Width = 125
    Height = 22
    DefaultImage = 'GUIPopulationHead01.png'
    Hint = '$strZyvPopHeadRegion'
  end
  object imgRgnLstColHead2: TOrbButtonD
    Left = 141
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead02.png'
    Hint = '$strZyvPopHeadLoyalty'
  end
  object imgRgnLstColHead3: TOrbButtonD
    Left = 177
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead03.png'
    Hint = '$strZyvPopHeadControl'
  end
  object imgRgnLstColHead4: TOrbButtonD
    Left = 213
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead04.png'
    Hint = '$strZyvPopHeadContentment'
  end
  object imgRgnLstColHead5: TOrbButtonD
    Left = 249
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead05.png'
    Hint = '$strZyvPopHeadBehaviour'
  end
  object imgRgnLstColHead6: TOrbButtonD
    Left = 285
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead06.png'
    Hint = '$strZyvPopHeadMilitancy'
  end
  object imgRgnLstColHead7: TOrbButtonD
    Left = 321
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead07.png'
    Hint = '$strZyvPopHeadRevoltRisk'
  end
  object imgRgnLstColHead8: TOrbButtonD
    Left = 357
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead08.png'
    Hint = '$strZyvPopHeadDevelopment'
  end
  object imgRgnLstColHead9: TOrbButtonD
    Left = 393
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead09.png'
    Hint = '$strZyvPopHeadColonialStatus'
  end
  object imgRgnLstColHead10: TOrbButtonD
    Left = 429
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead10.png'
    Hint = '$strZyvPopHeadGrowthRate'
  end
  object imgRgnLstColHead11: TOrbButtonD
    Left = 465
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead11.png'
    Hint = '$strZyvPopHeadEducation'
  end
  object imgRgnLstColHead12: TOrbButtonD
    Left = 501
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead12.png'
    Hint = '$strZyvPopHeadPopulation'
  end
  object imgRgnLstColHead13: TOrbButtonD
    Left = 530
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead13.png'
    Hint = '$strZyvPopHeadServiles'
  end
  object imgRgnLstColHead14: TOrbButtonD
    Left = 559
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead14.png'
    Hint = '$strZyvPopHeadPeasants'
  end
  object imgRgnLstColHead15: TOrbButtonD
    Left = 588
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead15.png'
    Hint = '$strZyvPopHeadWorkers'
  end
  object imgRgnLstColHead16: TOrbButtonD
    Left = 617
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead16.png'
    Hint = '$strZyvPopHeadMiddleClass'
  end
  object imgRgnLstColHead17: TOrbButtonD
    Left = 646
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead17.png'
    Hint = '$strZyvPopHeadUpperClass'
  end
  object imgRgnLstColHead18: TOrbButtonD
    Left = 675
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead18.png'
    Hint = '$strZyvPopHeadAristocrats'
  end
  object imgRgnLstColHead19: TOrbButtonD
    Left = 704
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead19.png'
    Hint = '$strZyvPopHeadCityLevel'
  end
  object imgRgnLstColHead20: TOrbButtonD
    Left = 740
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead20.png'
    Hint = '$strZyvPopHeadHarbourLevel'
  end
  object imgRgnLstColHead21: TOrbButtonD
    Left = 776
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead21.png'
    Hint = '$strZyvPopHeadDepotLevel'
  end
  object imgRgnLstColHead22: TOrbButtonD
    Left = 812
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead22.png'
    Hint = '$strZyvPopHeadTransportLevel'
  end
  object imgRgnLstColHead23: TOrbButtonD
    Left = 848
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead23.png'
    Hint = '$strZyvPopHeadFarms'
  end
  object imgRgnLstColHead24: TOrbButtonD
    Left = 884
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead24.png'
    Hint = '$strZyvPopHeadMines'
  end
  object imgRgnLstColHead25: TOrbButtonD
    Left = 920
    Top = 40
    Width = 36
    Height = 22
    DefaultImage = 'GUIPopulationHead25.png'
    Hint = '$strZyvPopHeadIndustries'
  end
  object imgRgnLstColHead26: TOrbButtonD
    Left = 956
    Top = 40
    Width = 29
    Height = 22
    DefaultImage = 'GUIPopulationHead26.png'
    Hint = '$strZyvPopHeadStateReligion'
  end
  object imgRgnLstColHead27: TOrbButtonD
    Left = 985
    Top = 40
    Width = 62
    Height = 22
    DefaultImage = 'GUIPopulationHead27.png'
    Hint = '$strZyvPopHeadMainReligion'
  end
  object imgRgnLstColHead28: TOrbButtonD
    Left = 1047
    Top = 40
    Width = 62
    Height = 22
    DefaultImage = 'GUIPopulationHead28.png'
    Hint = '$strZyvPopHeadMainEthnicGroup'
  end
  object imgRgnLstColHead29: TOrbButtonD
    Left = 1109
    Top = 40
    Width = 62
    Height = 22
    DefaultImage = 'GUIPopulationHead29.png'
    Hint = '$strZyvPopHeadSecondEthnicGroup'
  end
  object GRegionTable: TOrbStringGridD
    Left = 16
    Top = 64
    Width = 1155
    Height = 300
    Headers = False
    ColCount = 29
    RowCount = 15
    DefaultColWidth = 36
    DefaultRowHeight = 20
    GridLineWidth = 1
    FontId = '0'
    FontColor = 236|226|200|255
    CellAlign = taCenter
    CellLayout = tlCenter
    DataSetIdx = 569
    LevelOffset = 0
  end
  object imgReformItem1: TOrbImageD
    Left = 16
    Top = 400
    Width = 64
    Height = 64
    DataSetIdx = 588
  end
  object imgReformItem2: TOrbImageD
    Left = 88
    Top = 400
    Width = 64
    Height = 64
    DataSetIdx = 589
  end
  object imgReformItem3: TOrbImageD
    Left = 160
    Top = 400
    Width = 64
    Height = 64
    DataSetIdx = 590
  end
  object imgReformItem4: TOrbImageD
    Left = 232
    Top = 400
    Width = 64
    Height = 64
    DataSetIdx = 591
  end
  object imgReformItem5: TOrbImageD
    Left = 304
    Top = 400
    Width = 64
    Height = 64
    DataSetIdx = 592
  end
  object lbReforms: TOrbLabelD
    Left = 16
    Top = 378
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    Caption = '$strGUIPop_Reforms'
  end
  object lbChartTitle1: TOrbLabelD
    Left = 400
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 575
  end
  object chPop1: TOrbChartD
    Left = 408
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 581
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object lbChartTitle2: TOrbLabelD
    Left = 530
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 576
  end
  object chPop2: TOrbChartD
    Left = 538
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 582
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object lbChartTitle3: TOrbLabelD
    Left = 660
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 577
  end
  object chPop3: TOrbChartD
    Left = 668
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 583
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object lbChartTitle4: TOrbLabelD
    Left = 790
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 578
  end
  object chPop4: TOrbChartD
    Left = 798
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 584
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object lbChartTitle5: TOrbLabelD
    Left = 920
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 579
  end
  object chPop5: TOrbChartD
    Left = 928
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 585
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object lbChartTitle6: TOrbLabelD
    Left = 1050
    Top = 378
    Width = 120
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
    DataSetIdx = 580
  end
  object chPop6: TOrbChartD
    Left = 1058
    Top = 400
    Width = 104
    Height = 104
    datasetidx = 586
    leveloffset = 1
    edgewidth = 2
    edgecolor = 240|240|240|255
    trianglescount = 48
  end
  object imgPopNeedCol1: TOrbImageD
    Left = 76
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass1.png'
  end
  object imgPopNeedCol2: TOrbImageD
    Left = 124
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass2.png'
  end
  object imgPopNeedCol3: TOrbImageD
    Left = 172
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass3.png'
  end
  object imgPopNeedCol4: TOrbImageD
    Left = 220
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass4.png'
  end
  object imgPopNeedCol5: TOrbImageD
    Left = 268
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass5.png'
  end
  object imgPopNeedCol6: TOrbImageD
    Left = 316
    Top = 512
    Width = 48
    Height = 20
    Image = 'GUIPopulationClass6.png'
  end
  object imgPopNeedRow1: TOrbImageD
    Left = 16
    Top = 534
    Width = 60
    Height = 24
    Image = 'GUIPopulationNeed1.png'
  end
  object imgPopNeedRow2: TOrbImageD
    Left = 16
    Top = 558
    Width = 60
    Height = 24
    Image = 'GUIPopulationNeed2.png'
  end
  object imgPopNeedRow3: TOrbImageD
    Left = 16
    Top = 582
    Width = 60
    Height = 24
    Image = 'GUIPopulationNeed3.png'
  end
  object GNeeds: TOrbStringGridD
    Left = 76
    Top = 534
    Width = 288
    Height = 72
    Headers = False
    ColCount = 6
    RowCount = 3
    DefaultColWidth = 48
    DefaultRowHeight = 24
    GridLineWidth = 1
    FontId = '0'
    FontColor = 236|226|200|255
    CellAlign = taRightJustify
    CellLayout = tlCenter
    DataSetIdx = 587
    LevelOffset = 0
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIPopulationBack.png'
    GameState = stPopulation
    Layer = 170
    uid = 52250
  end
end
