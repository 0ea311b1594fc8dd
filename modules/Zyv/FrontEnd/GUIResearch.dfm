// The research list: the title, the kind and category filters and the
// three sorts, twelve rows of a research each (its category picture,
// its progress bar over the bar's background with its name, its boost
// button) and at the right the description of the research under the
// mouse. The window writes entries 364 to 426 of the data set.
object GUIResearch: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIResearch'
  ClientHeight = 490
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 20
    Top = 10
    Width = 400
    Height = 20
    DataSetIdx = 364
    FontId = '1'
    FontColor = 236|226|200|255
  end
  object btnFilterApp: TOrbButtonD
    Left = 20
    Top = 40
    Width = 44
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFilterApp'
    DownImage = 'GUIResearch_btnFilterAppOn'
  end
  object btnFilterTheo: TOrbButtonD
    Left = 70
    Top = 40
    Width = 44
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFilterTheo'
    DownImage = 'GUIResearch_btnFilterTheoOn'
  end
  object btnFieldArmy: TOrbButtonD
    Left = 130
    Top = 40
    Width = 30
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFieldArmy'
    DownImage = 'GUIResearch_btnFieldArmyOn'
  end
  object btnFieldNaval: TOrbButtonD
    Left = 164
    Top = 40
    Width = 30
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFieldNaval'
    DownImage = 'GUIResearch_btnFieldNavalOn'
  end
  object btnFieldCommerce: TOrbButtonD
    Left = 198
    Top = 40
    Width = 30
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFieldCommerce'
    DownImage = 'GUIResearch_btnFieldCommerceOn'
  end
  object btnFieldIndustry: TOrbButtonD
    Left = 232
    Top = 40
    Width = 30
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFieldIndustry'
    DownImage = 'GUIResearch_btnFieldIndustryOn'
  end
  object btnFieldDiplomacy: TOrbButtonD
    Left = 266
    Top = 40
    Width = 30
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnFieldDiplomacy'
    DownImage = 'GUIResearch_btnFieldDiplomacyOn'
  end
  object btnSortDate: TOrbButtonD
    Left = 310
    Top = 40
    Width = 44
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnSortDate'
    DownImage = 'GUIResearch_btnSortDateOn'
  end
  object btnSortField: TOrbButtonD
    Left = 360
    Top = 40
    Width = 44
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnSortField'
    DownImage = 'GUIResearch_btnSortFieldOn'
  end
  object btnSortProgress: TOrbButtonD
    Left = 410
    Top = 40
    Width = 44
    Height = 22
    TwoStates = True
    DefaultImage = 'GUIResearch_btnSortProgress'
    DownImage = 'GUIResearch_btnSortProgressOn'
  end
  object imgTech1a: TOrbButtonD
    Left = 20
    Top = 72
    Width = 32
    Height = 32
    DataSetIdx = 365
  end
  object imgBgProgess1: TOrbButtonD
    Left = 58
    Top = 76
    Width = 300
    Height = 24
    DataSetIdx = 389
  end
  object imgProgressBar1: TOrbButtonD
    Left = 58
    Top = 76
    Width = 300
    Height = 24
    DataSetIdx = 413
  end
  object lbProgressText1: TOrbLabelD
    Left = 64
    Top = 80
    Width = 288
    Height = 16
    DataSetIdx = 401
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech1b: TOrbButtonD
    Left = 364
    Top = 72
    Width = 32
    Height = 32
    DataSetIdx = 377
  end
  object imgTech2a: TOrbButtonD
    Left = 20
    Top = 106
    Width = 32
    Height = 32
    DataSetIdx = 366
  end
  object imgBgProgess2: TOrbButtonD
    Left = 58
    Top = 110
    Width = 300
    Height = 24
    DataSetIdx = 390
  end
  object imgProgressBar2: TOrbButtonD
    Left = 58
    Top = 110
    Width = 300
    Height = 24
    DataSetIdx = 414
  end
  object lbProgressText2: TOrbLabelD
    Left = 64
    Top = 114
    Width = 288
    Height = 16
    DataSetIdx = 402
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech2b: TOrbButtonD
    Left = 364
    Top = 106
    Width = 32
    Height = 32
    DataSetIdx = 378
  end
  object imgTech3a: TOrbButtonD
    Left = 20
    Top = 140
    Width = 32
    Height = 32
    DataSetIdx = 367
  end
  object imgBgProgess3: TOrbButtonD
    Left = 58
    Top = 144
    Width = 300
    Height = 24
    DataSetIdx = 391
  end
  object imgProgressBar3: TOrbButtonD
    Left = 58
    Top = 144
    Width = 300
    Height = 24
    DataSetIdx = 415
  end
  object lbProgressText3: TOrbLabelD
    Left = 64
    Top = 148
    Width = 288
    Height = 16
    DataSetIdx = 403
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech3b: TOrbButtonD
    Left = 364
    Top = 140
    Width = 32
    Height = 32
    DataSetIdx = 379
  end
  object imgTech4a: TOrbButtonD
    Left = 20
    Top = 174
    Width = 32
    Height = 32
    DataSetIdx = 368
  end
  object imgBgProgess4: TOrbButtonD
    Left = 58
    Top = 178
    Width = 300
    Height = 24
    DataSetIdx = 392
  end
  object imgProgressBar4: TOrbButtonD
    Left = 58
    Top = 178
    Width = 300
    Height = 24
    DataSetIdx = 416
  end
  object lbProgressText4: TOrbLabelD
    Left = 64
    Top = 182
    Width = 288
    Height = 16
    DataSetIdx = 404
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech4b: TOrbButtonD
    Left = 364
    Top = 174
    Width = 32
    Height = 32
    DataSetIdx = 380
  end
  object imgTech5a: TOrbButtonD
    Left = 20
    Top = 208
    Width = 32
    Height = 32
    DataSetIdx = 369
  end
  object imgBgProgess5: TOrbButtonD
    Left = 58
    Top = 212
    Width = 300
    Height = 24
    DataSetIdx = 393
  end
  object imgProgressBar5: TOrbButtonD
    Left = 58
    Top = 212
    Width = 300
    Height = 24
    DataSetIdx = 417
  end
  object lbProgressText5: TOrbLabelD
    Left = 64
    Top = 216
    Width = 288
    Height = 16
    DataSetIdx = 405
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech5b: TOrbButtonD
    Left = 364
    Top = 208
    Width = 32
    Height = 32
    DataSetIdx = 381
  end
  object imgTech6a: TOrbButtonD
    Left = 20
    Top = 242
    Width = 32
    Height = 32
    DataSetIdx = 370
  end
  object imgBgProgess6: TOrbButtonD
    Left = 58
    Top = 246
    Width = 300
    Height = 24
    DataSetIdx = 394
  end
  object imgProgressBar6: TOrbButtonD
    Left = 58
    Top = 246
    Width = 300
    Height = 24
    DataSetIdx = 418
  end
  object lbProgressText6: TOrbLabelD
    Left = 64
    Top = 250
    Width = 288
    Height = 16
    DataSetIdx = 406
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech6b: TOrbButtonD
    Left = 364
    Top = 242
    Width = 32
    Height = 32
    DataSetIdx = 382
  end
  object imgTech7a: TOrbButtonD
    Left = 20
    Top = 276
    Width = 32
    Height = 32
    DataSetIdx = 371
  end
  object imgBgProgess7: TOrbButtonD
    Left = 58
    Top = 280
    Width = 300
    Height = 24
    DataSetIdx = 395
  end
  object imgProgressBar7: TOrbButtonD
    Left = 58
    Top = 280
    Width = 300
    Height = 24
    DataSetIdx = 419
  end
  object lbProgressText7: TOrbLabelD
    Left = 64
    Top = 284
    Width = 288
    Height = 16
    DataSetIdx = 407
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech7b: TOrbButtonD
    Left = 364
    Top = 276
    Width = 32
    Height = 32
    DataSetIdx = 383
  end
  object imgTech8a: TOrbButtonD
    Left = 20
    Top = 310
    Width = 32
    Height = 32
    DataSetIdx = 372
  end
  object imgBgProgess8: TOrbButtonD
    Left = 58
    Top = 314
    Width = 300
    Height = 24
    DataSetIdx = 396
  end
  object imgProgressBar8: TOrbButtonD
    Left = 58
    Top = 314
    Width = 300
    Height = 24
    DataSetIdx = 420
  end
  object lbProgressText8: TOrbLabelD
    Left = 64
    Top = 318
    Width = 288
    Height = 16
    DataSetIdx = 408
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech8b: TOrbButtonD
    Left = 364
    Top = 310
    Width = 32
    Height = 32
    DataSetIdx = 384
  end
  object imgTech9a: TOrbButtonD
    Left = 20
    Top = 344
    Width = 32
    Height = 32
    DataSetIdx = 373
  end
  object imgBgProgess9: TOrbButtonD
    Left = 58
    Top = 348
    Width = 300
    Height = 24
    DataSetIdx = 397
  end
  object imgProgressBar9: TOrbButtonD
    Left = 58
    Top = 348
    Width = 300
    Height = 24
    DataSetIdx = 421
  end
  object lbProgressText9: TOrbLabelD
    Left = 64
    Top = 352
    Width = 288
    Height = 16
    DataSetIdx = 409
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech9b: TOrbButtonD
    Left = 364
    Top = 344
    Width = 32
    Height = 32
    DataSetIdx = 385
  end
  object imgTech10a: TOrbButtonD
    Left = 20
    Top = 378
    Width = 32
    Height = 32
    DataSetIdx = 374
  end
  object imgBgProgess10: TOrbButtonD
    Left = 58
    Top = 382
    Width = 300
    Height = 24
    DataSetIdx = 398
  end
  object imgProgressBar10: TOrbButtonD
    Left = 58
    Top = 382
    Width = 300
    Height = 24
    DataSetIdx = 422
  end
  object lbProgressText10: TOrbLabelD
    Left = 64
    Top = 386
    Width = 288
    Height = 16
    DataSetIdx = 410
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech10b: TOrbButtonD
    Left = 364
    Top = 378
    Width = 32
    Height = 32
    DataSetIdx = 386
  end
  object imgTech11a: TOrbButtonD
    Left = 20
    Top = 412
    Width = 32
    Height = 32
    DataSetIdx = 375
  end
  object imgBgProgess11: TOrbButtonD
    Left = 58
    Top = 416
    Width = 300
    Height = 24
    DataSetIdx = 399
  end
  object imgProgressBar11: TOrbButtonD
    Left = 58
    Top = 416
    Width = 300
    Height = 24
    DataSetIdx = 423
  end
  object lbProgressText11: TOrbLabelD
    Left = 64
    Top = 420
    Width = 288
    Height = 16
    DataSetIdx = 411
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech11b: TOrbButtonD
    Left = 364
    Top = 412
    Width = 32
    Height = 32
    DataSetIdx = 387
  end
  object imgTech12a: TOrbButtonD
    Left = 20
    Top = 446
    Width = 32
    Height = 32
    DataSetIdx = 376
  end
  object imgBgProgess12: TOrbButtonD
    Left = 58
    Top = 450
    Width = 300
    Height = 24
    DataSetIdx = 400
  end
  object imgProgressBar12: TOrbButtonD
    Left = 58
    Top = 450
    Width = 300
    Height = 24
    DataSetIdx = 424
  end
  object lbProgressText12: TOrbLabelD
    Left = 64
    Top = 454
    Width = 288
    Height = 16
    DataSetIdx = 412
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object imgTech12b: TOrbButtonD
    Left = 364
    Top = 446
    Width = 32
    Height = 32
    DataSetIdx = 388
  end
  object imgTextZone: TOrbImageD
    Left = 410
    Top = 72
    Width = 210
    Height = 400
    Image = 'GUIResearchTextZone.png'
  end
  object imgTechDetail: TOrbImageD
    Left = 420
    Top = 82
    Width = 96
    Height = 96
    DataSetIdx = 426
  end
  object lbDetailedText: TOrbLabelD
    Left = 420
    Top = 186
    Width = 190
    Height = 280
    DataSetIdx = 425
    FontId = '0'
    FontColor = 236|226|200|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIResearchBack.png'
    GameState = stResearchWin
    Layer = 172
    uid = 52450
  end
end
