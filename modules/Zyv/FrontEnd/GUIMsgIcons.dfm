// The message icons: eight pop-up icons on a panel that grows with them.
// Storage values: the number of icons, the panel's vertical offset while
// the message list is open and while it is not.
object GUIMsgIcons: TMainForm
  Left = 12
  Top = 250
  Caption = 'GUIMsgIcons'
  ClientHeight = 40
  ClientWidth = 296
  object btnMsg1: TOrbButtonD
    Left = 4
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg2: TOrbButtonD
    Left = 40
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg3: TOrbButtonD
    Left = 76
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg4: TOrbButtonD
    Left = 112
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg5: TOrbButtonD
    Left = 148
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg6: TOrbButtonD
    Left = 184
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg7: TOrbButtonD
    Left = 220
    Top = 4
    Width = 32
    Height = 32
  end
  object btnMsg8: TOrbButtonD
    Left = 256
    Top = 4
    Width = 32
    Height = 32
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaDownRight
    BackImage = 'MessagePanelPopup_1.png'
    GameState = stGUIMsgIcons
    Layer = 160
    uid = 51264
    za_storageval1 = '8'
    zb_storageval2 = '-300'
    zc_storageval3 = '0'
  end
end
