// The regions list: its title, nine filters, the column headers (each
// header's "datasetidx" is its sort column) and fourteen rows: owner's banner,
// name, terrain, development, control, loyalty, production, structures,
// stocks and the land powers; the table's page and sort below.
object GUIRegionsList: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIRegionsList'
  ClientHeight = 560
  ClientWidth = 1000
  object lbTitle: TOrbLabelD
    Left = 16
    Top = 8
    Width = 600
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object btnFilterLoyalty: TOrbButtonD
    Left = 16
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 1
    TwoStates = True
    DefaultImage = 'ULFilter01'
    DownImage = 'ULFilter01On'
  end
  object btnFilterMilControl: TOrbButtonD
    Left = 46
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 2
    TwoStates = True
    DefaultImage = 'ULFilter02'
    DownImage = 'ULFilter02On'
  end
  object btnFilterRailroad: TOrbButtonD
    Left = 76
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 3
    TwoStates = True
    DefaultImage = 'ULFilter03'
    DownImage = 'ULFilter03On'
  end
  object btnFilterHighSupply: TOrbButtonD
    Left = 106
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 4
    TwoStates = True
    DefaultImage = 'ULFilter04'
    DownImage = 'ULFilter04On'
  end
  object btnFilterOwnCbtPower: TOrbButtonD
    Left = 136
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 5
    TwoStates = True
    DefaultImage = 'ULFilter05'
    DownImage = 'ULFilter05On'
  end
  object btnFilterEnmCbtPower: TOrbButtonD
    Left = 166
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 6
    TwoStates = True
    DefaultImage = 'ULFilter06'
    DownImage = 'ULFilter06On'
  end
  object btnFilterProdStructures: TOrbButtonD
    Left = 196
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 7
    TwoStates = True
    DefaultImage = 'ULFilter07'
    DownImage = 'ULFilter07On'
  end
  object btnFilterDepot: TOrbButtonD
    Left = 226
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 8
    TwoStates = True
    DefaultImage = 'ULFilter08'
    DownImage = 'ULFilter08On'
  end
  object btnFilterHarbor: TOrbButtonD
    Left = 256
    Top = 66
    Width = 26
    Height = 22
    DataSetIdx = 9
    TwoStates = True
    DefaultImage = 'ULFilter09'
    DownImage = 'ULFilter09On'
  end
  object btnHeadTag: TOrbButtonD
    Left = 16
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 16
    DefaultImage = 'RLHeadTag.png'
  end
  object btnHeadRegionName: TOrbButtonD
    Left = 42
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = -101
    DefaultImage = 'RLHeadRegion.png'
  end
  object btnHeadTerrain: TOrbButtonD
    Left = 196
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = -104
    DefaultImage = 'RLHeadTerrain.png'
  end
  object btnHeadTransportLvl: TOrbButtonD
    Left = 290
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 4
    DefaultImage = 'RLHeadTransport.png'
  end
  object btnHeadMilControl: TOrbButtonD
    Left = 404
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 2
    DefaultImage = 'RLHeadControl.png'
  end
  object btnHeadLoyalty: TOrbButtonD
    Left = 452
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 1
    DefaultImage = 'RLHeadLoyalty.png'
  end
  object btnHeadMoney: TOrbButtonD
    Left = 500
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 12
    DefaultImage = 'RLHeadMoney.png'
  end
  object btnHeadWSU: TOrbButtonD
    Left = 548
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 14
    DefaultImage = 'RLHeadWSU.png'
  end
  object btnHeadConscript: TOrbButtonD
    Left = 596
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 13
    DefaultImage = 'RLHeadConscript.png'
  end
  object btnHeadCityLevel: TOrbButtonD
    Left = 644
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 5
    DefaultImage = 'RLHeadCity.png'
  end
  object btnHeadHarborLevel: TOrbButtonD
    Left = 684
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 6
    DefaultImage = 'RLHeadHarbor.png'
  end
  object btnHeadDepotLevel: TOrbButtonD
    Left = 724
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 7
    DefaultImage = 'RLHeadStocks.png'
  end
  object btnHeadOwnPower: TOrbButtonD
    Left = 780
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 9
    DefaultImage = 'RLHeadOwnPower.png'
  end
  object btnHeadEnmPower: TOrbButtonD
    Left = 836
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 10
    DefaultImage = 'RLHeadEnmPower.png'
  end
  object btnHeadVP: TOrbButtonD
    Left = 892
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 15
    DefaultImage = 'RLHeadVP.png'
  end
  object btnHeadGoods: TOrbButtonD
    Left = 932
    Top = 98
    Width = 0
    Height = 20
    DataSetIdx = 17
    DefaultImage = 'RLHeadGoods.png'
  end
  object imgFacTagBack1: TOrbImageD
    Left = 16
    Top = 124
    Width = 20
    Height = 20
  end
  object imgFacTag1: TOrbImageD
    Left = 16
    Top = 124
    Width = 20
    Height = 20
  end
  object lbRegionName1: TOrbLabelD
    Left = 42
    Top = 126
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType1: TOrbLabelD
    Left = 196
    Top = 126
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel1: TOrbLabelD
    Left = 290
    Top = 126
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl1: TOrbLabelD
    Left = 404
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty1: TOrbLabelD
    Left = 452
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney1: TOrbLabelD
    Left = 500
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU1: TOrbLabelD
    Left = 548
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript1: TOrbLabelD
    Left = 596
    Top = 126
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel1: TOrbLabelD
    Left = 644
    Top = 126
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel1: TOrbLabelD
    Left = 684
    Top = 126
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel1: TOrbLabelD
    Left = 724
    Top = 126
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn1: TOrbLabelD
    Left = 780
    Top = 126
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm1: TOrbLabelD
    Left = 836
    Top = 126
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP1: TOrbLabelD
    Left = 892
    Top = 126
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods1: TOrbLabelD
    Left = 932
    Top = 126
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType1: TOrbImageD
    Left = 976
    Top = 126
    Width = 16
    Height = 16
  end
  object imgLock1: TOrbImageD
    Left = 976
    Top = 126
    Width = 16
    Height = 16
  end
  object imgFacTagBack2: TOrbImageD
    Left = 16
    Top = 152
    Width = 20
    Height = 20
  end
  object imgFacTag2: TOrbImageD
    Left = 16
    Top = 152
    Width = 20
    Height = 20
  end
  object lbRegionName2: TOrbLabelD
    Left = 42
    Top = 154
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType2: TOrbLabelD
    Left = 196
    Top = 154
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel2: TOrbLabelD
    Left = 290
    Top = 154
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl2: TOrbLabelD
    Left = 404
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty2: TOrbLabelD
    Left = 452
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney2: TOrbLabelD
    Left = 500
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU2: TOrbLabelD
    Left = 548
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript2: TOrbLabelD
    Left = 596
    Top = 154
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel2: TOrbLabelD
    Left = 644
    Top = 154
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel2: TOrbLabelD
    Left = 684
    Top = 154
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel2: TOrbLabelD
    Left = 724
    Top = 154
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn2: TOrbLabelD
    Left = 780
    Top = 154
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm2: TOrbLabelD
    Left = 836
    Top = 154
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP2: TOrbLabelD
    Left = 892
    Top = 154
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods2: TOrbLabelD
    Left = 932
    Top = 154
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType2: TOrbImageD
    Left = 976
    Top = 154
    Width = 16
    Height = 16
  end
  object imgLock2: TOrbImageD
    Left = 976
    Top = 154
    Width = 16
    Height = 16
  end
  object imgFacTagBack3: TOrbImageD
    Left = 16
    Top = 180
    Width = 20
    Height = 20
  end
  object imgFacTag3: TOrbImageD
    Left = 16
    Top = 180
    Width = 20
    Height = 20
  end
  object lbRegionName3: TOrbLabelD
    Left = 42
    Top = 182
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType3: TOrbLabelD
    Left = 196
    Top = 182
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel3: TOrbLabelD
    Left = 290
    Top = 182
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl3: TOrbLabelD
    Left = 404
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty3: TOrbLabelD
    Left = 452
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney3: TOrbLabelD
    Left = 500
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU3: TOrbLabelD
    Left = 548
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript3: TOrbLabelD
    Left = 596
    Top = 182
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel3: TOrbLabelD
    Left = 644
    Top = 182
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel3: TOrbLabelD
    Left = 684
    Top = 182
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel3: TOrbLabelD
    Left = 724
    Top = 182
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn3: TOrbLabelD
    Left = 780
    Top = 182
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm3: TOrbLabelD
    Left = 836
    Top = 182
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP3: TOrbLabelD
    Left = 892
    Top = 182
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods3: TOrbLabelD
    Left = 932
    Top = 182
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType3: TOrbImageD
    Left = 976
    Top = 182
    Width = 16
    Height = 16
  end
  object imgLock3: TOrbImageD
    Left = 976
    Top = 182
    Width = 16
    Height = 16
  end
  object imgFacTagBack4: TOrbImageD
    Left = 16
    Top = 208
    Width = 20
    Height = 20
  end
  object imgFacTag4: TOrbImageD
    Left = 16
    Top = 208
    Width = 20
    Height = 20
  end
  object lbRegionName4: TOrbLabelD
    Left = 42
    Top = 210
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType4: TOrbLabelD
    Left = 196
    Top = 210
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel4: TOrbLabelD
    Left = 290
    Top = 210
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl4: TOrbLabelD
    Left = 404
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty4: TOrbLabelD
    Left = 452
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney4: TOrbLabelD
    Left = 500
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU4: TOrbLabelD
    Left = 548
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript4: TOrbLabelD
    Left = 596
    Top = 210
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel4: TOrbLabelD
    Left = 644
    Top = 210
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel4: TOrbLabelD
    Left = 684
    Top = 210
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel4: TOrbLabelD
    Left = 724
    Top = 210
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn4: TOrbLabelD
    Left = 780
    Top = 210
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm4: TOrbLabelD
    Left = 836
    Top = 210
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP4: TOrbLabelD
    Left = 892
    Top = 210
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods4: TOrbLabelD
    Left = 932
    Top = 210
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType4: TOrbImageD
    Left = 976
    Top = 210
    Width = 16
    Height = 16
  end
  object imgLock4: TOrbImageD
    Left = 976
    Top = 210
    Width = 16
    Height = 16
  end
  object imgFacTagBack5: TOrbImageD
    Left = 16
    Top = 236
    Width = 20
    Height = 20
  end
  object imgFacTag5: TOrbImageD
    Left = 16
    Top = 236
    Width = 20
    Height = 20
  end
  object lbRegionName5: TOrbLabelD
    Left = 42
    Top = 238
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType5: TOrbLabelD
    Left = 196
    Top = 238
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel5: TOrbLabelD
    Left = 290
    Top = 238
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl5: TOrbLabelD
    Left = 404
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty5: TOrbLabelD
    Left = 452
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney5: TOrbLabelD
    Left = 500
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU5: TOrbLabelD
    Left = 548
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript5: TOrbLabelD
    Left = 596
    Top = 238
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel5: TOrbLabelD
    Left = 644
    Top = 238
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel5: TOrbLabelD
    Left = 684
    Top = 238
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel5: TOrbLabelD
    Left = 724
    Top = 238
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn5: TOrbLabelD
    Left = 780
    Top = 238
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm5: TOrbLabelD
    Left = 836
    Top = 238
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP5: TOrbLabelD
    Left = 892
    Top = 238
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods5: TOrbLabelD
    Left = 932
    Top = 238
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType5: TOrbImageD
    Left = 976
    Top = 238
    Width = 16
    Height = 16
  end
  object imgLock5: TOrbImageD
    Left = 976
    Top = 238
    Width = 16
    Height = 16
  end
  object imgFacTagBack6: TOrbImageD
    Left = 16
    Top = 264
    Width = 20
    Height = 20
  end
  object imgFacTag6: TOrbImageD
    Left = 16
    Top = 264
    Width = 20
    Height = 20
  end
  object lbRegionName6: TOrbLabelD
    Left = 42
    Top = 266
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType6: TOrbLabelD
    Left = 196
    Top = 266
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel6: TOrbLabelD
    Left = 290
    Top = 266
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl6: TOrbLabelD
    Left = 404
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty6: TOrbLabelD
    Left = 452
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney6: TOrbLabelD
    Left = 500
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU6: TOrbLabelD
    Left = 548
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript6: TOrbLabelD
    Left = 596
    Top = 266
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel6: TOrbLabelD
    Left = 644
    Top = 266
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel6: TOrbLabelD
    Left = 684
    Top = 266
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel6: TOrbLabelD
    Left = 724
    Top = 266
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn6: TOrbLabelD
    Left = 780
    Top = 266
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm6: TOrbLabelD
    Left = 836
    Top = 266
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP6: TOrbLabelD
    Left = 892
    Top = 266
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods6: TOrbLabelD
    Left = 932
    Top = 266
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType6: TOrbImageD
    Left = 976
    Top = 266
    Width = 16
    Height = 16
  end
  object imgLock6: TOrbImageD
    Left = 976
    Top = 266
    Width = 16
    Height = 16
  end
  object imgFacTagBack7: TOrbImageD
    Left = 16
    Top = 292
    Width = 20
    Height = 20
  end
  object imgFacTag7: TOrbImageD
    Left = 16
    Top = 292
    Width = 20
    Height = 20
  end
  object lbRegionName7: TOrbLabelD
    Left = 42
    Top = 294
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType7: TOrbLabelD
    Left = 196
    Top = 294
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel7: TOrbLabelD
    Left = 290
    Top = 294
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl7: TOrbLabelD
    Left = 404
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty7: TOrbLabelD
    Left = 452
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney7: TOrbLabelD
    Left = 500
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU7: TOrbLabelD
    Left = 548
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript7: TOrbLabelD
    Left = 596
    Top = 294
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel7: TOrbLabelD
    Left = 644
    Top = 294
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel7: TOrbLabelD
    Left = 684
    Top = 294
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel7: TOrbLabelD
    Left = 724
    Top = 294
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn7: TOrbLabelD
    Left = 780
    Top = 294
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm7: TOrbLabelD
    Left = 836
    Top = 294
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP7: TOrbLabelD
    Left = 892
    Top = 294
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods7: TOrbLabelD
    Left = 932
    Top = 294
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType7: TOrbImageD
    Left = 976
    Top = 294
    Width = 16
    Height = 16
  end
  object imgLock7: TOrbImageD
    Left = 976
    Top = 294
    Width = 16
    Height = 16
  end
  object imgFacTagBack8: TOrbImageD
    Left = 16
    Top = 320
    Width = 20
    Height = 20
  end
  object imgFacTag8: TOrbImageD
    Left = 16
    Top = 320
    Width = 20
    Height = 20
  end
  object lbRegionName8: TOrbLabelD
    Left = 42
    Top = 322
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType8: TOrbLabelD
    Left = 196
    Top = 322
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel8: TOrbLabelD
    Left = 290
    Top = 322
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl8: TOrbLabelD
    Left = 404
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty8: TOrbLabelD
    Left = 452
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney8: TOrbLabelD
    Left = 500
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU8: TOrbLabelD
    Left = 548
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript8: TOrbLabelD
    Left = 596
    Top = 322
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel8: TOrbLabelD
    Left = 644
    Top = 322
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel8: TOrbLabelD
    Left = 684
    Top = 322
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel8: TOrbLabelD
    Left = 724
    Top = 322
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn8: TOrbLabelD
    Left = 780
    Top = 322
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm8: TOrbLabelD
    Left = 836
    Top = 322
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP8: TOrbLabelD
    Left = 892
    Top = 322
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods8: TOrbLabelD
    Left = 932
    Top = 322
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType8: TOrbImageD
    Left = 976
    Top = 322
    Width = 16
    Height = 16
  end
  object imgLock8: TOrbImageD
    Left = 976
    Top = 322
    Width = 16
    Height = 16
  end
  object imgFacTagBack9: TOrbImageD
    Left = 16
    Top = 348
    Width = 20
    Height = 20
  end
  object imgFacTag9: TOrbImageD
    Left = 16
    Top = 348
    Width = 20
    Height = 20
  end
  object lbRegionName9: TOrbLabelD
    Left = 42
    Top = 350
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType9: TOrbLabelD
    Left = 196
    Top = 350
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel9: TOrbLabelD
    Left = 290
    Top = 350
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl9: TOrbLabelD
    Left = 404
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty9: TOrbLabelD
    Left = 452
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney9: TOrbLabelD
    Left = 500
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU9: TOrbLabelD
    Left = 548
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript9: TOrbLabelD
    Left = 596
    Top = 350
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel9: TOrbLabelD
    Left = 644
    Top = 350
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel9: TOrbLabelD
    Left = 684
    Top = 350
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel9: TOrbLabelD
    Left = 724
    Top = 350
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn9: TOrbLabelD
    Left = 780
    Top = 350
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm9: TOrbLabelD
    Left = 836
    Top = 350
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP9: TOrbLabelD
    Left = 892
    Top = 350
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods9: TOrbLabelD
    Left = 932
    Top = 350
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType9: TOrbImageD
    Left = 976
    Top = 350
    Width = 16
    Height = 16
  end
  object imgLock9: TOrbImageD
    Left = 976
    Top = 350
    Width = 16
    Height = 16
  end
  object imgFacTagBack10: TOrbImageD
    Left = 16
    Top = 376
    Width = 20
    Height = 20
  end
  object imgFacTag10: TOrbImageD
    Left = 16
    Top = 376
    Width = 20
    Height = 20
  end
  object lbRegionName10: TOrbLabelD
    Left = 42
    Top = 378
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType10: TOrbLabelD
    Left = 196
    Top = 378
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel10: TOrbLabelD
    Left = 290
    Top = 378
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl10: TOrbLabelD
    Left = 404
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty10: TOrbLabelD
    Left = 452
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney10: TOrbLabelD
    Left = 500
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU10: TOrbLabelD
    Left = 548
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript10: TOrbLabelD
    Left = 596
    Top = 378
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel10: TOrbLabelD
    Left = 644
    Top = 378
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel10: TOrbLabelD
    Left = 684
    Top = 378
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel10: TOrbLabelD
    Left = 724
    Top = 378
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn10: TOrbLabelD
    Left = 780
    Top = 378
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm10: TOrbLabelD
    Left = 836
    Top = 378
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP10: TOrbLabelD
    Left = 892
    Top = 378
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods10: TOrbLabelD
    Left = 932
    Top = 378
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType10: TOrbImageD
    Left = 976
    Top = 378
    Width = 16
    Height = 16
  end
  object imgLock10: TOrbImageD
    Left = 976
    Top = 378
    Width = 16
    Height = 16
  end
  object imgFacTagBack11: TOrbImageD
    Left = 16
    Top = 404
    Width = 20
    Height = 20
  end
  object imgFacTag11: TOrbImageD
    Left = 16
    Top = 404
    Width = 20
    Height = 20
  end
  object lbRegionName11: TOrbLabelD
    Left = 42
    Top = 406
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType11: TOrbLabelD
    Left = 196
    Top = 406
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel11: TOrbLabelD
    Left = 290
    Top = 406
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl11: TOrbLabelD
    Left = 404
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty11: TOrbLabelD
    Left = 452
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney11: TOrbLabelD
    Left = 500
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU11: TOrbLabelD
    Left = 548
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript11: TOrbLabelD
    Left = 596
    Top = 406
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel11: TOrbLabelD
    Left = 644
    Top = 406
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel11: TOrbLabelD
    Left = 684
    Top = 406
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel11: TOrbLabelD
    Left = 724
    Top = 406
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn11: TOrbLabelD
    Left = 780
    Top = 406
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm11: TOrbLabelD
    Left = 836
    Top = 406
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP11: TOrbLabelD
    Left = 892
    Top = 406
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods11: TOrbLabelD
    Left = 932
    Top = 406
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType11: TOrbImageD
    Left = 976
    Top = 406
    Width = 16
    Height = 16
  end
  object imgLock11: TOrbImageD
    Left = 976
    Top = 406
    Width = 16
    Height = 16
  end
  object imgFacTagBack12: TOrbImageD
    Left = 16
    Top = 432
    Width = 20
    Height = 20
  end
  object imgFacTag12: TOrbImageD
    Left = 16
    Top = 432
    Width = 20
    Height = 20
  end
  object lbRegionName12: TOrbLabelD
    Left = 42
    Top = 434
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType12: TOrbLabelD
    Left = 196
    Top = 434
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel12: TOrbLabelD
    Left = 290
    Top = 434
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl12: TOrbLabelD
    Left = 404
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty12: TOrbLabelD
    Left = 452
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney12: TOrbLabelD
    Left = 500
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU12: TOrbLabelD
    Left = 548
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript12: TOrbLabelD
    Left = 596
    Top = 434
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel12: TOrbLabelD
    Left = 644
    Top = 434
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel12: TOrbLabelD
    Left = 684
    Top = 434
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel12: TOrbLabelD
    Left = 724
    Top = 434
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn12: TOrbLabelD
    Left = 780
    Top = 434
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm12: TOrbLabelD
    Left = 836
    Top = 434
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP12: TOrbLabelD
    Left = 892
    Top = 434
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods12: TOrbLabelD
    Left = 932
    Top = 434
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType12: TOrbImageD
    Left = 976
    Top = 434
    Width = 16
    Height = 16
  end
  object imgLock12: TOrbImageD
    Left = 976
    Top = 434
    Width = 16
    Height = 16
  end
  object imgFacTagBack13: TOrbImageD
    Left = 16
    Top = 460
    Width = 20
    Height = 20
  end
  object imgFacTag13: TOrbImageD
    Left = 16
    Top = 460
    Width = 20
    Height = 20
  end
  object lbRegionName13: TOrbLabelD
    Left = 42
    Top = 462
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType13: TOrbLabelD
    Left = 196
    Top = 462
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel13: TOrbLabelD
    Left = 290
    Top = 462
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl13: TOrbLabelD
    Left = 404
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty13: TOrbLabelD
    Left = 452
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney13: TOrbLabelD
    Left = 500
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU13: TOrbLabelD
    Left = 548
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript13: TOrbLabelD
    Left = 596
    Top = 462
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel13: TOrbLabelD
    Left = 644
    Top = 462
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel13: TOrbLabelD
    Left = 684
    Top = 462
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel13: TOrbLabelD
    Left = 724
    Top = 462
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn13: TOrbLabelD
    Left = 780
    Top = 462
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm13: TOrbLabelD
    Left = 836
    Top = 462
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP13: TOrbLabelD
    Left = 892
    Top = 462
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods13: TOrbLabelD
    Left = 932
    Top = 462
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType13: TOrbImageD
    Left = 976
    Top = 462
    Width = 16
    Height = 16
  end
  object imgLock13: TOrbImageD
    Left = 976
    Top = 462
    Width = 16
    Height = 16
  end
  object imgFacTagBack14: TOrbImageD
    Left = 16
    Top = 488
    Width = 20
    Height = 20
  end
  object imgFacTag14: TOrbImageD
    Left = 16
    Top = 488
    Width = 20
    Height = 20
  end
  object lbRegionName14: TOrbLabelD
    Left = 42
    Top = 490
    Width = 150
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTerrainType14: TOrbLabelD
    Left = 196
    Top = 490
    Width = 90
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbTransportLevel14: TOrbLabelD
    Left = 290
    Top = 490
    Width = 110
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMilControl14: TOrbLabelD
    Left = 404
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbLoyalty14: TOrbLabelD
    Left = 452
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbMoney14: TOrbLabelD
    Left = 500
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbWSU14: TOrbLabelD
    Left = 548
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbConscript14: TOrbLabelD
    Left = 596
    Top = 490
    Width = 44
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbCityLevel14: TOrbLabelD
    Left = 644
    Top = 490
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbHarborLevel14: TOrbLabelD
    Left = 684
    Top = 490
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbDepotLevel14: TOrbLabelD
    Left = 724
    Top = 490
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerOwn14: TOrbLabelD
    Left = 780
    Top = 490
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbPowerEnm14: TOrbLabelD
    Left = 836
    Top = 490
    Width = 52
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbVP14: TOrbLabelD
    Left = 892
    Top = 490
    Width = 36
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object lbGoods14: TOrbLabelD
    Left = 932
    Top = 490
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgWeatherType14: TOrbImageD
    Left = 976
    Top = 490
    Width = 16
    Height = 16
  end
  object imgLock14: TOrbImageD
    Left = 976
    Top = 490
    Width = 16
    Height = 16
  end
  object lbTableTitle: TOrbLabelD
    Left = 16
    Top = 530
    Width = 700
    Height = 16
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIRegionsListBack.png'
    GameState = stGUIRegionsList
    Layer = 170
    uid = 52090
    zb_storageval2 = '14'
    ze_storageval5 = '0'
  end
end
