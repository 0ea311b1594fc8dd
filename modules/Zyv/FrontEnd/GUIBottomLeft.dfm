// The bottom left bar: the scenario's foreground, the landscape of the
// last region passed over in its weather with the terrain's name, the
// player's supply and ammunition there, and the map filters under their
// menu button. Storage value 1: the pictures of the weathers 0 to 4.
object GUIBottomLeft: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIBottomLeft'
  ClientHeight = 110
  ClientWidth = 330
  object imgForeground: TOrbImageD
    Left = 8
    Top = 4
    Width = 160
    Height = 14
    Image = 'Foreground_Demo.png'
  end
  object img_Landscape: TOrbImageD
    Left = 8
    Top = 22
    Width = 96
    Height = 56
    Image = 'Alpine_blizzard.png'
  end
  object lb_region_Terrain_Shadow: TOrbLabelD
    Left = 113
    Top = 23
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 20|14|8|255
  end
  object lb_region_Terrain: TOrbLabelD
    Left = 112
    Top = 22
    Width = 200
    Height = 18
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_region_Weather: TOrbImageD
    Left = 112
    Top = 46
    Width = 24
    Height = 24
  end
  object imgSupply: TOrbImageD
    Left = 146
    Top = 50
    Width = 16
    Height = 16
    Image = 'BL_Supply.png'
  end
  object lb_region_Supply: TOrbLabelD
    Left = 166
    Top = 50
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object imgAmmo: TOrbImageD
    Left = 214
    Top = 50
    Width = 16
    Height = 16
    Image = 'BL_Ammo.png'
  end
  object lb_region_Ammo: TOrbLabelD
    Left = 234
    Top = 50
    Width = 40
    Height = 16
    FontId = '0'
    FontColor = 240|228|200|255
  end
  object btn_FilterMenu: TOrbButtonD
    Left = 8
    Top = 84
    Width = 96
    Height = 22
    DefaultImage = 'BL_FilterMenu.png'
  end
  object btn_Filter0: TOrbButtonD
    Left = 110
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter0.png'
  end
  object btn_Filter1: TOrbButtonD
    Left = 134
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter1.png'
  end
  object btn_Filter2: TOrbButtonD
    Left = 158
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter2.png'
  end
  object btn_Filter3: TOrbButtonD
    Left = 182
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter3.png'
  end
  object btn_Filter4: TOrbButtonD
    Left = 206
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter4.png'
  end
  object btn_Filter5: TOrbButtonD
    Left = 230
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter5.png'
  end
  object btn_Filter6: TOrbButtonD
    Left = 254
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter6.png'
  end
  object btn_Filter7: TOrbButtonD
    Left = 278
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter7.png'
  end
  object btn_Filter8: TOrbButtonD
    Left = 302
    Top = 84
    Width = 22
    Height = 22
    DefaultImage = 'BL_Filter8.png'
  end
  object FormData: TOrbDxFormDataD
    BackImage = 'BottomLeftBar.png'
    GameState = stGUIBottomLeft
    OrbAnchors = aaDownLeft
    Layer = 170
    uid = 50112
    za_storageval1 = weather_fair.png|weather_mud.png|weather_snow.png|weather_frozen.png|weather_blizzard.png
  end
end
