// The general options of the main menu: five tabs across the top (the
// form gives tab n the index -n), fourteen rows of a label and a radio
// group of five item buttons, the restore button and the save path.
// Storage values: tabs, rows, item buttons per row.
object GUIMenuOptions: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMenuOptions'
  ClientHeight = 560
  ClientWidth = 720
  object btnTab0: TOrbButtonD
    Left = 20
    Top = 16
    Width = 128
    Height = 28
    DefaultImage = 'GameOptionsCategory_0OFF.png'
    DataSetIdx = 0
  end
  object btnTab1: TOrbButtonD
    Left = 156
    Top = 16
    Width = 128
    Height = 28
    DefaultImage = 'GameOptionsCategory_1OFF.png'
    DataSetIdx = -1
  end
  object btnTab2: TOrbButtonD
    Left = 292
    Top = 16
    Width = 128
    Height = 28
    DefaultImage = 'GameOptionsCategory_2OFF.png'
    DataSetIdx = -2
  end
  object btnTab3: TOrbButtonD
    Left = 428
    Top = 16
    Width = 128
    Height = 28
    DefaultImage = 'GameOptionsCategory_3OFF.png'
    DataSetIdx = -3
  end
  object btnTab4: TOrbButtonD
    Left = 564
    Top = 16
    Width = 128
    Height = 28
    DefaultImage = 'GameOptionsCategory_4OFF.png'
    DataSetIdx = -4
  end
  object lbOption0: TOrbLabelD
    Left = 24
    Top = 66
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption0: TOrbRadioGroupD
    Left = 360
    Top = 60
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption1: TOrbLabelD
    Left = 24
    Top = 98
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption1: TOrbRadioGroupD
    Left = 360
    Top = 92
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption2: TOrbLabelD
    Left = 24
    Top = 130
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption2: TOrbRadioGroupD
    Left = 360
    Top = 124
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption3: TOrbLabelD
    Left = 24
    Top = 162
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption3: TOrbRadioGroupD
    Left = 360
    Top = 156
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption4: TOrbLabelD
    Left = 24
    Top = 194
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption4: TOrbRadioGroupD
    Left = 360
    Top = 188
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption5: TOrbLabelD
    Left = 24
    Top = 226
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption5: TOrbRadioGroupD
    Left = 360
    Top = 220
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption6: TOrbLabelD
    Left = 24
    Top = 258
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption6: TOrbRadioGroupD
    Left = 360
    Top = 252
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption7: TOrbLabelD
    Left = 24
    Top = 290
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption7: TOrbRadioGroupD
    Left = 360
    Top = 284
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption8: TOrbLabelD
    Left = 24
    Top = 322
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption8: TOrbRadioGroupD
    Left = 360
    Top = 316
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption9: TOrbLabelD
    Left = 24
    Top = 354
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption9: TOrbRadioGroupD
    Left = 360
    Top = 348
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption10: TOrbLabelD
    Left = 24
    Top = 386
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption10: TOrbRadioGroupD
    Left = 360
    Top = 380
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption11: TOrbLabelD
    Left = 24
    Top = 418
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption11: TOrbRadioGroupD
    Left = 360
    Top = 412
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption12: TOrbLabelD
    Left = 24
    Top = 450
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption12: TOrbRadioGroupD
    Left = 360
    Top = 444
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object lbOption13: TOrbLabelD
    Left = 24
    Top = 482
    Width = 300
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object rgOption13: TOrbRadioGroupD
    Left = 360
    Top = 476
    Width = 255
    Height = 28
    Background = 'NothingBitmap.bmp'
    RbDefaultImg = 'GameOptions_SliderFive_1_OFF.png'
    RbCheckedImg = 'GameOptions_SliderFive_1_ON.png'
    FontId = '0'
    FontColor = 236|226|200|255
    Columns = 5
    ItemIndex = 0
    Items.Strings = (
      ''
      ''
      ''
      ''
      '')
  end
  object btnRestore: TOrbButtonD
    Left = 560
    Top = 520
    Width = 100
    Height = 28
    DefaultImage = 'EntryButton.png'
    Caption = '$strZyvOptionsRestore'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object btnUserPath: TOrbButtonD
    Left = 450
    Top = 520
    Width = 100
    Height = 28
    DefaultImage = 'EntryButton.png'
    Caption = '$strZyvOptionsFolder'
    Hint = '$strZyvOptionsFolderHint'
    FontId = '1'
    FontColor = 246|232|196|255
  end
  object lbUserPath: TOrbLabelD
    Left = 24
    Top = 526
    Width = 416
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    Caption = ' '
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'OptionsBack.png'
    GameState = stGUIMenuOptions
    Layer = 140
    uid = 51207
    za_storageval1 = '5'
    zb_storageval2 = '14'
    zc_storageval3 = '5'
  end
end
