// The ministry of industry: a page of up to 24 merchandises, five panels
// a row (stock, production sites, planned trades, other incomes and costs,
// balance), each a picture and a figure bound to the data set (entries 780
// to 1019); on the right the page buttons, the production and conversion
// switches, the six industrial options (1026 to 1031), inflation and the
// four money slots (1020, 1022 to 1025), the two transaction bars and the
// six tax bars with their rates (1038 to 1043).
object GUIMinistryIndustry: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIMinistryIndustry'
  ClientHeight = 460
  ClientWidth = 980
  object lbTitle: TOrbLabelD
    Left = 16
    Top = 8
    Width = 400
    Height = 20
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object btnCereals: TOrbButtonD
    Left = 16
    Top = 36
    Width = 100
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_PageRaw.png'
    DownImage = 'GUIMinistryIndustry_PageOn.png'
  end
  object btnGoods: TOrbButtonD
    Left = 124
    Top = 36
    Width = 100
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_PageMfg.png'
    DownImage = 'GUIMinistryIndustry_PageOn.png'
  end
  object img_Stocks01: TOrbImageD
    Left = 12
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 780
  end
  object lb_Stocks01: TOrbLabelD
    Left = 38
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 804
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities01: TOrbImageD
    Left = 82
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 828
  end
  object lb_StrCities01: TOrbLabelD
    Left = 108
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 852
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction01: TOrbImageD
    Left = 152
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 876
  end
  object lb_Transaction01: TOrbLabelD
    Left = 178
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 900
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various01: TOrbImageD
    Left = 222
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 924
  end
  object lb_Various01: TOrbLabelD
    Left = 248
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 948
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance01: TOrbImageD
    Left = 292
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 972
  end
  object lb_Balance01: TOrbLabelD
    Left = 318
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 996
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks02: TOrbImageD
    Left = 12
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 781
  end
  object lb_Stocks02: TOrbLabelD
    Left = 38
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 805
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities02: TOrbImageD
    Left = 82
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 829
  end
  object lb_StrCities02: TOrbLabelD
    Left = 108
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 853
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction02: TOrbImageD
    Left = 152
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 877
  end
  object lb_Transaction02: TOrbLabelD
    Left = 178
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 901
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various02: TOrbImageD
    Left = 222
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 925
  end
  object lb_Various02: TOrbLabelD
    Left = 248
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 949
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance02: TOrbImageD
    Left = 292
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 973
  end
  object lb_Balance02: TOrbLabelD
    Left = 318
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 997
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks03: TOrbImageD
    Left = 12
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 782
  end
  object lb_Stocks03: TOrbLabelD
    Left = 38
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 806
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities03: TOrbImageD
    Left = 82
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 830
  end
  object lb_StrCities03: TOrbLabelD
    Left = 108
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 854
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction03: TOrbImageD
    Left = 152
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 878
  end
  object lb_Transaction03: TOrbLabelD
    Left = 178
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 902
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various03: TOrbImageD
    Left = 222
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 926
  end
  object lb_Various03: TOrbLabelD
    Left = 248
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 950
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance03: TOrbImageD
    Left = 292
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 974
  end
  object lb_Balance03: TOrbLabelD
    Left = 318
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 998
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks04: TOrbImageD
    Left = 12
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 783
  end
  object lb_Stocks04: TOrbLabelD
    Left = 38
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 807
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities04: TOrbImageD
    Left = 82
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 831
  end
  object lb_StrCities04: TOrbLabelD
    Left = 108
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 855
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction04: TOrbImageD
    Left = 152
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 879
  end
  object lb_Transaction04: TOrbLabelD
    Left = 178
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 903
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various04: TOrbImageD
    Left = 222
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 927
  end
  object lb_Various04: TOrbLabelD
    Left = 248
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 951
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance04: TOrbImageD
    Left = 292
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 975
  end
  object lb_Balance04: TOrbLabelD
    Left = 318
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 999
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks05: TOrbImageD
    Left = 12
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 784
  end
  object lb_Stocks05: TOrbLabelD
    Left = 38
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 808
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities05: TOrbImageD
    Left = 82
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 832
  end
  object lb_StrCities05: TOrbLabelD
    Left = 108
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 856
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction05: TOrbImageD
    Left = 152
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 880
  end
  object lb_Transaction05: TOrbLabelD
    Left = 178
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 904
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various05: TOrbImageD
    Left = 222
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 928
  end
  object lb_Various05: TOrbLabelD
    Left = 248
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 952
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance05: TOrbImageD
    Left = 292
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 976
  end
  object lb_Balance05: TOrbLabelD
    Left = 318
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 1000
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks06: TOrbImageD
    Left = 12
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 785
  end
  object lb_Stocks06: TOrbLabelD
    Left = 38
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 809
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities06: TOrbImageD
    Left = 82
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 833
  end
  object lb_StrCities06: TOrbLabelD
    Left = 108
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 857
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction06: TOrbImageD
    Left = 152
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 881
  end
  object lb_Transaction06: TOrbLabelD
    Left = 178
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 905
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various06: TOrbImageD
    Left = 222
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 929
  end
  object lb_Various06: TOrbLabelD
    Left = 248
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 953
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance06: TOrbImageD
    Left = 292
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 977
  end
  object lb_Balance06: TOrbLabelD
    Left = 318
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 1001
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks07: TOrbImageD
    Left = 12
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 786
  end
  object lb_Stocks07: TOrbLabelD
    Left = 38
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 810
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities07: TOrbImageD
    Left = 82
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 834
  end
  object lb_StrCities07: TOrbLabelD
    Left = 108
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 858
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction07: TOrbImageD
    Left = 152
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 882
  end
  object lb_Transaction07: TOrbLabelD
    Left = 178
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 906
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various07: TOrbImageD
    Left = 222
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 930
  end
  object lb_Various07: TOrbLabelD
    Left = 248
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 954
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance07: TOrbImageD
    Left = 292
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 978
  end
  object lb_Balance07: TOrbLabelD
    Left = 318
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 1002
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks08: TOrbImageD
    Left = 12
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 787
  end
  object lb_Stocks08: TOrbLabelD
    Left = 38
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 811
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities08: TOrbImageD
    Left = 82
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 835
  end
  object lb_StrCities08: TOrbLabelD
    Left = 108
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 859
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction08: TOrbImageD
    Left = 152
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 883
  end
  object lb_Transaction08: TOrbLabelD
    Left = 178
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 907
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various08: TOrbImageD
    Left = 222
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 931
  end
  object lb_Various08: TOrbLabelD
    Left = 248
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 955
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance08: TOrbImageD
    Left = 292
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 979
  end
  object lb_Balance08: TOrbLabelD
    Left = 318
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 1003
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks09: TOrbImageD
    Left = 12
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 788
  end
  object lb_Stocks09: TOrbLabelD
    Left = 38
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 812
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities09: TOrbImageD
    Left = 82
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 836
  end
  object lb_StrCities09: TOrbLabelD
    Left = 108
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 860
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction09: TOrbImageD
    Left = 152
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 884
  end
  object lb_Transaction09: TOrbLabelD
    Left = 178
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 908
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various09: TOrbImageD
    Left = 222
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 932
  end
  object lb_Various09: TOrbLabelD
    Left = 248
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 956
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance09: TOrbImageD
    Left = 292
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 980
  end
  object lb_Balance09: TOrbLabelD
    Left = 318
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 1004
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks10: TOrbImageD
    Left = 12
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 789
  end
  object lb_Stocks10: TOrbLabelD
    Left = 38
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 813
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities10: TOrbImageD
    Left = 82
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 837
  end
  object lb_StrCities10: TOrbLabelD
    Left = 108
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 861
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction10: TOrbImageD
    Left = 152
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 885
  end
  object lb_Transaction10: TOrbLabelD
    Left = 178
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 909
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various10: TOrbImageD
    Left = 222
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 933
  end
  object lb_Various10: TOrbLabelD
    Left = 248
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 957
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance10: TOrbImageD
    Left = 292
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 981
  end
  object lb_Balance10: TOrbLabelD
    Left = 318
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 1005
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks11: TOrbImageD
    Left = 12
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 790
  end
  object lb_Stocks11: TOrbLabelD
    Left = 38
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 814
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities11: TOrbImageD
    Left = 82
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 838
  end
  object lb_StrCities11: TOrbLabelD
    Left = 108
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 862
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction11: TOrbImageD
    Left = 152
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 886
  end
  object lb_Transaction11: TOrbLabelD
    Left = 178
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 910
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various11: TOrbImageD
    Left = 222
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 934
  end
  object lb_Various11: TOrbLabelD
    Left = 248
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 958
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance11: TOrbImageD
    Left = 292
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 982
  end
  object lb_Balance11: TOrbLabelD
    Left = 318
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 1006
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks12: TOrbImageD
    Left = 12
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 791
  end
  object lb_Stocks12: TOrbLabelD
    Left = 38
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 815
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities12: TOrbImageD
    Left = 82
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 839
  end
  object lb_StrCities12: TOrbLabelD
    Left = 108
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 863
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction12: TOrbImageD
    Left = 152
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 887
  end
  object lb_Transaction12: TOrbLabelD
    Left = 178
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 911
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various12: TOrbImageD
    Left = 222
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 935
  end
  object lb_Various12: TOrbLabelD
    Left = 248
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 959
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance12: TOrbImageD
    Left = 292
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 983
  end
  object lb_Balance12: TOrbLabelD
    Left = 318
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 1007
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks13: TOrbImageD
    Left = 362
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 792
  end
  object lb_Stocks13: TOrbLabelD
    Left = 388
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 816
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities13: TOrbImageD
    Left = 432
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 840
  end
  object lb_StrCities13: TOrbLabelD
    Left = 458
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 864
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction13: TOrbImageD
    Left = 502
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 888
  end
  object lb_Transaction13: TOrbLabelD
    Left = 528
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 912
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various13: TOrbImageD
    Left = 572
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 936
  end
  object lb_Various13: TOrbLabelD
    Left = 598
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 960
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance13: TOrbImageD
    Left = 642
    Top = 70
    Width = 24
    Height = 24
    DataSetIdx = 984
  end
  object lb_Balance13: TOrbLabelD
    Left = 668
    Top = 74
    Width = 42
    Height = 16
    DataSetIdx = 1008
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks14: TOrbImageD
    Left = 362
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 793
  end
  object lb_Stocks14: TOrbLabelD
    Left = 388
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 817
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities14: TOrbImageD
    Left = 432
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 841
  end
  object lb_StrCities14: TOrbLabelD
    Left = 458
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 865
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction14: TOrbImageD
    Left = 502
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 889
  end
  object lb_Transaction14: TOrbLabelD
    Left = 528
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 913
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various14: TOrbImageD
    Left = 572
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 937
  end
  object lb_Various14: TOrbLabelD
    Left = 598
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 961
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance14: TOrbImageD
    Left = 642
    Top = 94
    Width = 24
    Height = 24
    DataSetIdx = 985
  end
  object lb_Balance14: TOrbLabelD
    Left = 668
    Top = 98
    Width = 42
    Height = 16
    DataSetIdx = 1009
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks15: TOrbImageD
    Left = 362
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 794
  end
  object lb_Stocks15: TOrbLabelD
    Left = 388
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 818
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities15: TOrbImageD
    Left = 432
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 842
  end
  object lb_StrCities15: TOrbLabelD
    Left = 458
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 866
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction15: TOrbImageD
    Left = 502
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 890
  end
  object lb_Transaction15: TOrbLabelD
    Left = 528
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 914
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various15: TOrbImageD
    Left = 572
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 938
  end
  object lb_Various15: TOrbLabelD
    Left = 598
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 962
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance15: TOrbImageD
    Left = 642
    Top = 118
    Width = 24
    Height = 24
    DataSetIdx = 986
  end
  object lb_Balance15: TOrbLabelD
    Left = 668
    Top = 122
    Width = 42
    Height = 16
    DataSetIdx = 1010
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks16: TOrbImageD
    Left = 362
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 795
  end
  object lb_Stocks16: TOrbLabelD
    Left = 388
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 819
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities16: TOrbImageD
    Left = 432
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 843
  end
  object lb_StrCities16: TOrbLabelD
    Left = 458
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 867
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction16: TOrbImageD
    Left = 502
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 891
  end
  object lb_Transaction16: TOrbLabelD
    Left = 528
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 915
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various16: TOrbImageD
    Left = 572
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 939
  end
  object lb_Various16: TOrbLabelD
    Left = 598
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 963
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance16: TOrbImageD
    Left = 642
    Top = 142
    Width = 24
    Height = 24
    DataSetIdx = 987
  end
  object lb_Balance16: TOrbLabelD
    Left = 668
    Top = 146
    Width = 42
    Height = 16
    DataSetIdx = 1011
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks17: TOrbImageD
    Left = 362
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 796
  end
  object lb_Stocks17: TOrbLabelD
    Left = 388
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 820
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities17: TOrbImageD
    Left = 432
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 844
  end
  object lb_StrCities17: TOrbLabelD
    Left = 458
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 868
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction17: TOrbImageD
    Left = 502
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 892
  end
  object lb_Transaction17: TOrbLabelD
    Left = 528
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 916
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various17: TOrbImageD
    Left = 572
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 940
  end
  object lb_Various17: TOrbLabelD
    Left = 598
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 964
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance17: TOrbImageD
    Left = 642
    Top = 166
    Width = 24
    Height = 24
    DataSetIdx = 988
  end
  object lb_Balance17: TOrbLabelD
    Left = 668
    Top = 170
    Width = 42
    Height = 16
    DataSetIdx = 1012
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks18: TOrbImageD
    Left = 362
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 797
  end
  object lb_Stocks18: TOrbLabelD
    Left = 388
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 821
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities18: TOrbImageD
    Left = 432
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 845
  end
  object lb_StrCities18: TOrbLabelD
    Left = 458
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 869
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction18: TOrbImageD
    Left = 502
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 893
  end
  object lb_Transaction18: TOrbLabelD
    Left = 528
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 917
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various18: TOrbImageD
    Left = 572
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 941
  end
  object lb_Various18: TOrbLabelD
    Left = 598
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 965
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance18: TOrbImageD
    Left = 642
    Top = 190
    Width = 24
    Height = 24
    DataSetIdx = 989
  end
  object lb_Balance18: TOrbLabelD
    Left = 668
    Top = 194
    Width = 42
    Height = 16
    DataSetIdx = 1013
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks19: TOrbImageD
    Left = 362
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 798
  end
  object lb_Stocks19: TOrbLabelD
    Left = 388
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 822
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities19: TOrbImageD
    Left = 432
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 846
  end
  object lb_StrCities19: TOrbLabelD
    Left = 458
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 870
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction19: TOrbImageD
    Left = 502
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 894
  end
  object lb_Transaction19: TOrbLabelD
    Left = 528
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 918
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various19: TOrbImageD
    Left = 572
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 942
  end
  object lb_Various19: TOrbLabelD
    Left = 598
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 966
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance19: TOrbImageD
    Left = 642
    Top = 214
    Width = 24
    Height = 24
    DataSetIdx = 990
  end
  object lb_Balance19: TOrbLabelD
    Left = 668
    Top = 218
    Width = 42
    Height = 16
    DataSetIdx = 1014
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks20: TOrbImageD
    Left = 362
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 799
  end
  object lb_Stocks20: TOrbLabelD
    Left = 388
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 823
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities20: TOrbImageD
    Left = 432
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 847
  end
  object lb_StrCities20: TOrbLabelD
    Left = 458
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 871
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction20: TOrbImageD
    Left = 502
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 895
  end
  object lb_Transaction20: TOrbLabelD
    Left = 528
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 919
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various20: TOrbImageD
    Left = 572
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 943
  end
  object lb_Various20: TOrbLabelD
    Left = 598
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 967
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance20: TOrbImageD
    Left = 642
    Top = 238
    Width = 24
    Height = 24
    DataSetIdx = 991
  end
  object lb_Balance20: TOrbLabelD
    Left = 668
    Top = 242
    Width = 42
    Height = 16
    DataSetIdx = 1015
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks21: TOrbImageD
    Left = 362
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 800
  end
  object lb_Stocks21: TOrbLabelD
    Left = 388
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 824
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities21: TOrbImageD
    Left = 432
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 848
  end
  object lb_StrCities21: TOrbLabelD
    Left = 458
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 872
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction21: TOrbImageD
    Left = 502
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 896
  end
  object lb_Transaction21: TOrbLabelD
    Left = 528
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 920
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various21: TOrbImageD
    Left = 572
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 944
  end
  object lb_Various21: TOrbLabelD
    Left = 598
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 968
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance21: TOrbImageD
    Left = 642
    Top = 262
    Width = 24
    Height = 24
    DataSetIdx = 992
  end
  object lb_Balance21: TOrbLabelD
    Left = 668
    Top = 266
    Width = 42
    Height = 16
    DataSetIdx = 1016
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks22: TOrbImageD
    Left = 362
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 801
  end
  object lb_Stocks22: TOrbLabelD
    Left = 388
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 825
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities22: TOrbImageD
    Left = 432
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 849
  end
  object lb_StrCities22: TOrbLabelD
    Left = 458
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 873
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction22: TOrbImageD
    Left = 502
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 897
  end
  object lb_Transaction22: TOrbLabelD
    Left = 528
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 921
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various22: TOrbImageD
    Left = 572
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 945
  end
  object lb_Various22: TOrbLabelD
    Left = 598
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 969
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance22: TOrbImageD
    Left = 642
    Top = 286
    Width = 24
    Height = 24
    DataSetIdx = 993
  end
  object lb_Balance22: TOrbLabelD
    Left = 668
    Top = 290
    Width = 42
    Height = 16
    DataSetIdx = 1017
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks23: TOrbImageD
    Left = 362
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 802
  end
  object lb_Stocks23: TOrbLabelD
    Left = 388
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 826
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities23: TOrbImageD
    Left = 432
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 850
  end
  object lb_StrCities23: TOrbLabelD
    Left = 458
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 874
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction23: TOrbImageD
    Left = 502
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 898
  end
  object lb_Transaction23: TOrbLabelD
    Left = 528
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 922
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various23: TOrbImageD
    Left = 572
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 946
  end
  object lb_Various23: TOrbLabelD
    Left = 598
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 970
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance23: TOrbImageD
    Left = 642
    Top = 310
    Width = 24
    Height = 24
    DataSetIdx = 994
  end
  object lb_Balance23: TOrbLabelD
    Left = 668
    Top = 314
    Width = 42
    Height = 16
    DataSetIdx = 1018
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Stocks24: TOrbImageD
    Left = 362
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 803
  end
  object lb_Stocks24: TOrbLabelD
    Left = 388
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 827
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_StrCities24: TOrbImageD
    Left = 432
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 851
  end
  object lb_StrCities24: TOrbLabelD
    Left = 458
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 875
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Transaction24: TOrbImageD
    Left = 502
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 899
  end
  object lb_Transaction24: TOrbLabelD
    Left = 528
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 923
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Various24: TOrbImageD
    Left = 572
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 947
  end
  object lb_Various24: TOrbLabelD
    Left = 598
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 971
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object img_Balance24: TOrbImageD
    Left = 642
    Top = 334
    Width = 24
    Height = 24
    DataSetIdx = 995
  end
  object lb_Balance24: TOrbLabelD
    Left = 668
    Top = 338
    Width = 42
    Height = 16
    DataSetIdx = 1019
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object btnFactories: TOrbButtonD
    Left = 716
    Top = 10
    Width = 124
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_Factories.png'
    DownImage = 'GUIMinistryIndustry_Factories.png'
  end
  object btnConvertFood: TOrbButtonD
    Left = 716
    Top = 38
    Width = 124
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_Food.png'
    DownImage = 'GUIMinistryIndustry_Food.png'
  end
  object btnConvertGold: TOrbButtonD
    Left = 846
    Top = 38
    Width = 124
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_Gold.png'
    DownImage = 'GUIMinistryIndustry_Gold.png'
  end
  object btnConvertSupply: TOrbButtonD
    Left = 716
    Top = 66
    Width = 124
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_Supply.png'
    DownImage = 'GUIMinistryIndustry_Supply.png'
  end
  object btnConvertAmmo: TOrbButtonD
    Left = 846
    Top = 66
    Width = 124
    Height = 24
    DefaultImage = 'GUIMinistryIndustry_Ammo.png'
    DownImage = 'GUIMinistryIndustry_Ammo.png'
  end
  object btnProdOptionLeft: TOrbButtonD
    Left = 716
    Top = 98
    Width = 24
    Height = 32
    DefaultImage = 'GUIMinistryIndustry_Left.png'
  end
  object img_ProdOption1: TOrbButtonD
    Left = 742
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1026
  end
  object img_ProdOption2: TOrbButtonD
    Left = 778
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1027
  end
  object img_ProdOption3: TOrbButtonD
    Left = 814
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1028
  end
  object img_ProdOption4: TOrbButtonD
    Left = 850
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1029
  end
  object img_ProdOption5: TOrbButtonD
    Left = 886
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1030
  end
  object img_ProdOption6: TOrbButtonD
    Left = 922
    Top = 98
    Width = 32
    Height = 32
    DataSetIdx = 1031
  end
  object btnProdOptionRight: TOrbButtonD
    Left = 960
    Top = 98
    Width = 24
    Height = 32
    DefaultImage = 'GUIMinistryIndustry_Right.png'
  end
  object lbInflation: TOrbLabelD
    Left = 716
    Top = 138
    Width = 70
    Height = 16
    DataSetIdx = 1020
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbMoney1: TOrbLabelD
    Left = 776
    Top = 138
    Width = 48
    Height = 16
    DataSetIdx = 1022
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbMoney2: TOrbLabelD
    Left = 826
    Top = 138
    Width = 48
    Height = 16
    DataSetIdx = 1023
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbMoney3: TOrbLabelD
    Left = 876
    Top = 138
    Width = 48
    Height = 16
    DataSetIdx = 1024
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object lbMoney4: TOrbLabelD
    Left = 926
    Top = 138
    Width = 48
    Height = 16
    DataSetIdx = 1025
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_TransactionSell: TOrbTrackBarD
    Left = 716
    Top = 162
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object trk_TransactionBuy: TOrbTrackBarD
    Left = 716
    Top = 190
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object trk_PopTaxes: TOrbTrackBarD
    Left = 716
    Top = 226
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax1: TOrbLabelD
    Left = 922
    Top = 230
    Width = 50
    Height = 16
    DataSetIdx = 1038
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_CorpTaxes: TOrbTrackBarD
    Left = 716
    Top = 256
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax2: TOrbLabelD
    Left = 922
    Top = 260
    Width = 50
    Height = 16
    DataSetIdx = 1039
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_ExcisesTaxes: TOrbTrackBarD
    Left = 716
    Top = 286
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax3: TOrbLabelD
    Left = 922
    Top = 290
    Width = 50
    Height = 16
    DataSetIdx = 1040
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_TariffTaxes: TOrbTrackBarD
    Left = 716
    Top = 316
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax4: TOrbLabelD
    Left = 922
    Top = 320
    Width = 50
    Height = 16
    DataSetIdx = 1041
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_IncomeTaxes: TOrbTrackBarD
    Left = 716
    Top = 346
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax5: TOrbLabelD
    Left = 922
    Top = 350
    Width = 50
    Height = 16
    DataSetIdx = 1042
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object trk_TransportTaxes: TOrbTrackBarD
    Left = 716
    Top = 376
    Width = 200
    Height = 24
    trackbarimage = GUIMinistryIndustry_Track.png
    cursordefaultimage = GUIMinistryIndustry_Knob.png
    linecolor = 20|20|20|255
    linesize = 1
    min = 0
    max = 100
    frequency = 10
    pagesize = 5
    tickmarks = tmBottomRight
  end
  object lbTax6: TOrbLabelD
    Left = 922
    Top = 380
    Width = 50
    Height = 16
    DataSetIdx = 1043
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIMinistryIndustry_Back.png'
    GameState = stMinistryIndus
    Layer = 170
    uid = 52400
  end
end
