// The message list: a title, the close button, six category filters with
// their counts and eight rows of an icon, a text and a line. Storage
// values: rows per page, category buttons, the row text's width for each
// screen-width class, the colours of plain rows, of rows with a detail
// and of region names.
object GUIMsgCat: TMainForm
  Left = 12
  Top = 200
  Caption = 'GUIMsgCat'
  ClientHeight = 336
  ClientWidth = 640
  object lbTitle: TOrbLabelD
    Left = 16
    Top = 10
    Width = 300
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
    Shadow = True
  end
  object btnClose: TOrbButtonD
    Left = 608
    Top = 8
    Width = 24
    Height = 24
    DefaultImage = 'MsgCatClose.png'
  end
  object btnMsgCat1: TOrbButtonD
    Left = 300
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Event.png'
  end
  object btnNumMsg1: TOrbButtonD
    Left = 324
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat2: TOrbButtonD
    Left = 350
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Battle.png'
  end
  object btnNumMsg2: TOrbButtonD
    Left = 374
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat3: TOrbButtonD
    Left = 400
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Move.png'
  end
  object btnNumMsg3: TOrbButtonD
    Left = 424
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat4: TOrbButtonD
    Left = 450
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Production.png'
  end
  object btnNumMsg4: TOrbButtonD
    Left = 474
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat5: TOrbButtonD
    Left = 500
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Control.png'
  end
  object btnNumMsg5: TOrbButtonD
    Left = 524
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat6: TOrbButtonD
    Left = 550
    Top = 8
    Width = 24
    Height = 24
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_System.png'
  end
  object btnNumMsg6: TOrbButtonD
    Left = 574
    Top = 18
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsg1: TOrbButtonD
    Left = 12
    Top = 44
    Width = 24
    Height = 24
  end
  object lbMsg1: TOrbLabelD
    Left = 44
    Top = 48
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg1: TOrbImageD
    Left = 12
    Top = 74
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg2: TOrbButtonD
    Left = 12
    Top = 80
    Width = 24
    Height = 24
  end
  object lbMsg2: TOrbLabelD
    Left = 44
    Top = 84
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg2: TOrbImageD
    Left = 12
    Top = 110
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg3: TOrbButtonD
    Left = 12
    Top = 116
    Width = 24
    Height = 24
  end
  object lbMsg3: TOrbLabelD
    Left = 44
    Top = 120
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg3: TOrbImageD
    Left = 12
    Top = 146
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg4: TOrbButtonD
    Left = 12
    Top = 152
    Width = 24
    Height = 24
  end
  object lbMsg4: TOrbLabelD
    Left = 44
    Top = 156
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg4: TOrbImageD
    Left = 12
    Top = 182
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg5: TOrbButtonD
    Left = 12
    Top = 188
    Width = 24
    Height = 24
  end
  object lbMsg5: TOrbLabelD
    Left = 44
    Top = 192
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg5: TOrbImageD
    Left = 12
    Top = 218
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg6: TOrbButtonD
    Left = 12
    Top = 224
    Width = 24
    Height = 24
  end
  object lbMsg6: TOrbLabelD
    Left = 44
    Top = 228
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg6: TOrbImageD
    Left = 12
    Top = 254
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg7: TOrbButtonD
    Left = 12
    Top = 260
    Width = 24
    Height = 24
  end
  object lbMsg7: TOrbLabelD
    Left = 44
    Top = 264
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg7: TOrbImageD
    Left = 12
    Top = 290
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object btnMsg8: TOrbButtonD
    Left = 12
    Top = 296
    Width = 24
    Height = 24
  end
  object lbMsg8: TOrbLabelD
    Left = 44
    Top = 300
    Width = 580
    Height = 18
    FontId = '0'
    FontColor = 236|226|200|255
    AdvText = True
    Caption = ' '
  end
  object imgLineMsg8: TOrbImageD
    Left = 12
    Top = 326
    Width = 616
    Height = 2
    Image = 'MsgCatLine.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaDownRight
    BackImage = 'MsgCatBack.png'
    GameState = stGUIMsgCat
    Layer = 160
    uid = 51262
    za_storageval1 = '8'
    zb_storageval2 = '6'
    zc_storageval3 = '420|480|520|560|580'
    zd_storageval4 = '236|226|200|255'
    ze_storageval5 = '255|140|90|255'
    zf_storageval6 = '250|210|110|255'
  end
end
