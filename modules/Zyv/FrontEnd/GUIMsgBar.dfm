// The message bar: six category buttons, each with its count of the
// turn's messages below. Storage value: the number of category buttons.
object GUIMsgBar: TMainForm
  Left = 12
  Top = 200
  Caption = 'GUIMsgBar'
  ClientHeight = 44
  ClientWidth = 330
  object btnMsgCat1: TOrbButtonD
    Left = 8
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -1
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Event.png'
  end
  object btnNumMsg1: TOrbButtonD
    Left = 34
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat2: TOrbButtonD
    Left = 62
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -2
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Battle.png'
  end
  object btnNumMsg2: TOrbButtonD
    Left = 88
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat3: TOrbButtonD
    Left = 116
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -3
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Move.png'
  end
  object btnNumMsg3: TOrbButtonD
    Left = 142
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat4: TOrbButtonD
    Left = 170
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -4
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Production.png'
  end
  object btnNumMsg4: TOrbButtonD
    Left = 196
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat5: TOrbButtonD
    Left = 224
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -5
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_Control.png'
  end
  object btnNumMsg5: TOrbButtonD
    Left = 250
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object btnMsgCat6: TOrbButtonD
    Left = 278
    Top = 4
    Width = 24
    Height = 24
    DataSetIdx = -6
    TwoStates = True
    DefaultImage = 'MessageFiltersPanel_System.png'
  end
  object btnNumMsg6: TOrbButtonD
    Left = 304
    Top = 12
    Width = 22
    Height = 16
    FontId = '0'
    FontColor = 250|236|196|255
    DefaultImage = 'MsgCountBack.png'
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaDownRight
    BackImage = 'MsgBarBack.png'
    GameState = stGUIMsgBar
    Layer = 160
    uid = 51261
    za_storageval1 = '6'
  end
end
