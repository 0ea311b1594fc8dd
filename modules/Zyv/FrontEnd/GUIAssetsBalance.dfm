// The assets balance: the average contentment (its picture and value),
// the inflation and the stockpiles' worth, each with an image holding its
// hint; then forty merchandise slots, five to a row: the merchandise, the
// chart of its stock by the next turn and the stock, under an image that
// holds the slot's hint and takes its clicks. The window writes entries
// 128 to 251 of the data set, each widget bound to one.
object GUIAssetsBalance: TMainForm
  Left = 0
  Top = 0
  Caption = 'GUIAssetsBalance'
  ClientHeight = 430
  ClientWidth = 640
  object imgPopCont: TOrbImageD
    Left = 16
    Top = 10
    Width = 40
    Height = 40
    DataSetIdx = 128
  end
  object lbPopContVal: TOrbLabelD
    Left = 60
    Top = 22
    Width = 60
    Height = 16
    DataSetIdx = 129
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgInflation: TOrbImageD
    Left = 140
    Top = 10
    Width = 40
    Height = 40
  end
  object lbInflation: TOrbLabelD
    Left = 184
    Top = 22
    Width = 60
    Height = 16
    DataSetIdx = 130
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgStock: TOrbImageD
    Left = 270
    Top = 10
    Width = 40
    Height = 40
  end
  object lbStockWorth: TOrbLabelD
    Left = 314
    Top = 22
    Width = 100
    Height = 16
    DataSetIdx = 131
    FontId = '1'
    FontColor = 250|236|196|255
  end
  object imgMerc1: TOrbImageD
    Left = 16
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 132
  end
  object imgChart1: TOrbImageD
    Left = 44
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 172
  end
  object lbStock1: TOrbLabelD
    Left = 72
    Top = 68
    Width = 60
    Height = 16
    DataSetIdx = 212
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint1: TOrbImageD
    Left = 16
    Top = 64
    Width = 116
    Height = 28
  end
  object imgMerc2: TOrbImageD
    Left = 140
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 133
  end
  object imgChart2: TOrbImageD
    Left = 168
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 173
  end
  object lbStock2: TOrbLabelD
    Left = 196
    Top = 68
    Width = 60
    Height = 16
    DataSetIdx = 213
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint2: TOrbImageD
    Left = 140
    Top = 64
    Width = 116
    Height = 28
  end
  object imgMerc3: TOrbImageD
    Left = 264
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 134
  end
  object imgChart3: TOrbImageD
    Left = 292
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 174
  end
  object lbStock3: TOrbLabelD
    Left = 320
    Top = 68
    Width = 60
    Height = 16
    DataSetIdx = 214
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint3: TOrbImageD
    Left = 264
    Top = 64
    Width = 116
    Height = 28
  end
  object imgMerc4: TOrbImageD
    Left = 388
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 135
  end
  object imgChart4: TOrbImageD
    Left = 416
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 175
  end
  object lbStock4: TOrbLabelD
    Left = 444
    Top = 68
    Width = 60
    Height = 16
    DataSetIdx = 215
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint4: TOrbImageD
    Left = 388
    Top = 64
    Width = 116
    Height = 28
  end
  object imgMerc5: TOrbImageD
    Left = 512
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 136
  end
  object imgChart5: TOrbImageD
    Left = 540
    Top = 64
    Width = 24
    Height = 24
    DataSetIdx = 176
  end
  object lbStock5: TOrbLabelD
    Left = 568
    Top = 68
    Width = 60
    Height = 16
    DataSetIdx = 216
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint5: TOrbImageD
    Left = 512
    Top = 64
    Width = 116
    Height = 28
  end
  object imgMerc6: TOrbImageD
    Left = 16
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 137
  end
  object imgChart6: TOrbImageD
    Left = 44
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 177
  end
  object lbStock6: TOrbLabelD
    Left = 72
    Top = 112
    Width = 60
    Height = 16
    DataSetIdx = 217
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint6: TOrbImageD
    Left = 16
    Top = 108
    Width = 116
    Height = 28
  end
  object imgMerc7: TOrbImageD
    Left = 140
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 138
  end
  object imgChart7: TOrbImageD
    Left = 168
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 178
  end
  object lbStock7: TOrbLabelD
    Left = 196
    Top = 112
    Width = 60
    Height = 16
    DataSetIdx = 218
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint7: TOrbImageD
    Left = 140
    Top = 108
    Width = 116
    Height = 28
  end
  object imgMerc8: TOrbImageD
    Left = 264
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 139
  end
  object imgChart8: TOrbImageD
    Left = 292
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 179
  end
  object lbStock8: TOrbLabelD
    Left = 320
    Top = 112
    Width = 60
    Height = 16
    DataSetIdx = 219
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint8: TOrbImageD
    Left = 264
    Top = 108
    Width = 116
    Height = 28
  end
  object imgMerc9: TOrbImageD
    Left = 388
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 140
  end
  object imgChart9: TOrbImageD
    Left = 416
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 180
  end
  object lbStock9: TOrbLabelD
    Left = 444
    Top = 112
    Width = 60
    Height = 16
    DataSetIdx = 220
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint9: TOrbImageD
    Left = 388
    Top = 108
    Width = 116
    Height = 28
  end
  object imgMerc10: TOrbImageD
    Left = 512
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 141
  end
  object imgChart10: TOrbImageD
    Left = 540
    Top = 108
    Width = 24
    Height = 24
    DataSetIdx = 181
  end
  object lbStock10: TOrbLabelD
    Left = 568
    Top = 112
    Width = 60
    Height = 16
    DataSetIdx = 221
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint10: TOrbImageD
    Left = 512
    Top = 108
    Width = 116
    Height = 28
  end
  object imgMerc11: TOrbImageD
    Left = 16
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 142
  end
  object imgChart11: TOrbImageD
    Left = 44
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 182
  end
  object lbStock11: TOrbLabelD
    Left = 72
    Top = 156
    Width = 60
    Height = 16
    DataSetIdx = 222
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint11: TOrbImageD
    Left = 16
    Top = 152
    Width = 116
    Height = 28
  end
  object imgMerc12: TOrbImageD
    Left = 140
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 143
  end
  object imgChart12: TOrbImageD
    Left = 168
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 183
  end
  object lbStock12: TOrbLabelD
    Left = 196
    Top = 156
    Width = 60
    Height = 16
    DataSetIdx = 223
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint12: TOrbImageD
    Left = 140
    Top = 152
    Width = 116
    Height = 28
  end
  object imgMerc13: TOrbImageD
    Left = 264
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 144
  end
  object imgChart13: TOrbImageD
    Left = 292
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 184
  end
  object lbStock13: TOrbLabelD
    Left = 320
    Top = 156
    Width = 60
    Height = 16
    DataSetIdx = 224
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint13: TOrbImageD
    Left = 264
    Top = 152
    Width = 116
    Height = 28
  end
  object imgMerc14: TOrbImageD
    Left = 388
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 145
  end
  object imgChart14: TOrbImageD
    Left = 416
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 185
  end
  object lbStock14: TOrbLabelD
    Left = 444
    Top = 156
    Width = 60
    Height = 16
    DataSetIdx = 225
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint14: TOrbImageD
    Left = 388
    Top = 152
    Width = 116
    Height = 28
  end
  object imgMerc15: TOrbImageD
    Left = 512
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 146
  end
  object imgChart15: TOrbImageD
    Left = 540
    Top = 152
    Width = 24
    Height = 24
    DataSetIdx = 186
  end
  object lbStock15: TOrbLabelD
    Left = 568
    Top = 156
    Width = 60
    Height = 16
    DataSetIdx = 226
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint15: TOrbImageD
    Left = 512
    Top = 152
    Width = 116
    Height = 28
  end
  object imgMerc16: TOrbImageD
    Left = 16
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 147
  end
  object imgChart16: TOrbImageD
    Left = 44
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 187
  end
  object lbStock16: TOrbLabelD
    Left = 72
    Top = 200
    Width = 60
    Height = 16
    DataSetIdx = 227
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint16: TOrbImageD
    Left = 16
    Top = 196
    Width = 116
    Height = 28
  end
  object imgMerc17: TOrbImageD
    Left = 140
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 148
  end
  object imgChart17: TOrbImageD
    Left = 168
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 188
  end
  object lbStock17: TOrbLabelD
    Left = 196
    Top = 200
    Width = 60
    Height = 16
    DataSetIdx = 228
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint17: TOrbImageD
    Left = 140
    Top = 196
    Width = 116
    Height = 28
  end
  object imgMerc18: TOrbImageD
    Left = 264
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 149
  end
  object imgChart18: TOrbImageD
    Left = 292
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 189
  end
  object lbStock18: TOrbLabelD
    Left = 320
    Top = 200
    Width = 60
    Height = 16
    DataSetIdx = 229
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint18: TOrbImageD
    Left = 264
    Top = 196
    Width = 116
    Height = 28
  end
  object imgMerc19: TOrbImageD
    Left = 388
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 150
  end
  object imgChart19: TOrbImageD
    Left = 416
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 190
  end
  object lbStock19: TOrbLabelD
    Left = 444
    Top = 200
    Width = 60
    Height = 16
    DataSetIdx = 230
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint19: TOrbImageD
    Left = 388
    Top = 196
    Width = 116
    Height = 28
  end
  object imgMerc20: TOrbImageD
    Left = 512
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 151
  end
  object imgChart20: TOrbImageD
    Left = 540
    Top = 196
    Width = 24
    Height = 24
    DataSetIdx = 191
  end
  object lbStock20: TOrbLabelD
    Left = 568
    Top = 200
    Width = 60
    Height = 16
    DataSetIdx = 231
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint20: TOrbImageD
    Left = 512
    Top = 196
    Width = 116
    Height = 28
  end
  object imgMerc21: TOrbImageD
    Left = 16
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 152
  end
  object imgChart21: TOrbImageD
    Left = 44
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 192
  end
  object lbStock21: TOrbLabelD
    Left = 72
    Top = 244
    Width = 60
    Height = 16
    DataSetIdx = 232
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint21: TOrbImageD
    Left = 16
    Top = 240
    Width = 116
    Height = 28
  end
  object imgMerc22: TOrbImageD
    Left = 140
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 153
  end
  object imgChart22: TOrbImageD
    Left = 168
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 193
  end
  object lbStock22: TOrbLabelD
    Left = 196
    Top = 244
    Width = 60
    Height = 16
    DataSetIdx = 233
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint22: TOrbImageD
    Left = 140
    Top = 240
    Width = 116
    Height = 28
  end
  object imgMerc23: TOrbImageD
    Left = 264
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 154
  end
  object imgChart23: TOrbImageD
    Left = 292
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 194
  end
  object lbStock23: TOrbLabelD
    Left = 320
    Top = 244
    Width = 60
    Height = 16
    DataSetIdx = 234
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint23: TOrbImageD
    Left = 264
    Top = 240
    Width = 116
    Height = 28
  end
  object imgMerc24: TOrbImageD
    Left = 388
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 155
  end
  object imgChart24: TOrbImageD
    Left = 416
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 195
  end
  object lbStock24: TOrbLabelD
    Left = 444
    Top = 244
    Width = 60
    Height = 16
    DataSetIdx = 235
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint24: TOrbImageD
    Left = 388
    Top = 240
    Width = 116
    Height = 28
  end
  object imgMerc25: TOrbImageD
    Left = 512
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 156
  end
  object imgChart25: TOrbImageD
    Left = 540
    Top = 240
    Width = 24
    Height = 24
    DataSetIdx = 196
  end
  object lbStock25: TOrbLabelD
    Left = 568
    Top = 244
    Width = 60
    Height = 16
    DataSetIdx = 236
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint25: TOrbImageD
    Left = 512
    Top = 240
    Width = 116
    Height = 28
  end
  object imgMerc26: TOrbImageD
    Left = 16
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 157
  end
  object imgChart26: TOrbImageD
    Left = 44
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 197
  end
  object lbStock26: TOrbLabelD
    Left = 72
    Top = 288
    Width = 60
    Height = 16
    DataSetIdx = 237
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint26: TOrbImageD
    Left = 16
    Top = 284
    Width = 116
    Height = 28
  end
  object imgMerc27: TOrbImageD
    Left = 140
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 158
  end
  object imgChart27: TOrbImageD
    Left = 168
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 198
  end
  object lbStock27: TOrbLabelD
    Left = 196
    Top = 288
    Width = 60
    Height = 16
    DataSetIdx = 238
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint27: TOrbImageD
    Left = 140
    Top = 284
    Width = 116
    Height = 28
  end
  object imgMerc28: TOrbImageD
    Left = 264
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 159
  end
  object imgChart28: TOrbImageD
    Left = 292
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 199
  end
  object lbStock28: TOrbLabelD
    Left = 320
    Top = 288
    Width = 60
    Height = 16
    DataSetIdx = 239
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint28: TOrbImageD
    Left = 264
    Top = 284
    Width = 116
    Height = 28
  end
  object imgMerc29: TOrbImageD
    Left = 388
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 160
  end
  object imgChart29: TOrbImageD
    Left = 416
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 200
  end
  object lbStock29: TOrbLabelD
    Left = 444
    Top = 288
    Width = 60
    Height = 16
    DataSetIdx = 240
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint29: TOrbImageD
    Left = 388
    Top = 284
    Width = 116
    Height = 28
  end
  object imgMerc30: TOrbImageD
    Left = 512
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 161
  end
  object imgChart30: TOrbImageD
    Left = 540
    Top = 284
    Width = 24
    Height = 24
    DataSetIdx = 201
  end
  object lbStock30: TOrbLabelD
    Left = 568
    Top = 288
    Width = 60
    Height = 16
    DataSetIdx = 241
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint30: TOrbImageD
    Left = 512
    Top = 284
    Width = 116
    Height = 28
  end
  object imgMerc31: TOrbImageD
    Left = 16
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 162
  end
  object imgChart31: TOrbImageD
    Left = 44
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 202
  end
  object lbStock31: TOrbLabelD
    Left = 72
    Top = 332
    Width = 60
    Height = 16
    DataSetIdx = 242
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint31: TOrbImageD
    Left = 16
    Top = 328
    Width = 116
    Height = 28
  end
  object imgMerc32: TOrbImageD
    Left = 140
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 163
  end
  object imgChart32: TOrbImageD
    Left = 168
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 203
  end
  object lbStock32: TOrbLabelD
    Left = 196
    Top = 332
    Width = 60
    Height = 16
    DataSetIdx = 243
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint32: TOrbImageD
    Left = 140
    Top = 328
    Width = 116
    Height = 28
  end
  object imgMerc33: TOrbImageD
    Left = 264
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 164
  end
  object imgChart33: TOrbImageD
    Left = 292
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 204
  end
  object lbStock33: TOrbLabelD
    Left = 320
    Top = 332
    Width = 60
    Height = 16
    DataSetIdx = 244
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint33: TOrbImageD
    Left = 264
    Top = 328
    Width = 116
    Height = 28
  end
  object imgMerc34: TOrbImageD
    Left = 388
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 165
  end
  object imgChart34: TOrbImageD
    Left = 416
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 205
  end
  object lbStock34: TOrbLabelD
    Left = 444
    Top = 332
    Width = 60
    Height = 16
    DataSetIdx = 245
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint34: TOrbImageD
    Left = 388
    Top = 328
    Width = 116
    Height = 28
  end
  object imgMerc35: TOrbImageD
    Left = 512
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 166
  end
  object imgChart35: TOrbImageD
    Left = 540
    Top = 328
    Width = 24
    Height = 24
    DataSetIdx = 206
  end
  object lbStock35: TOrbLabelD
    Left = 568
    Top = 332
    Width = 60
    Height = 16
    DataSetIdx = 246
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint35: TOrbImageD
    Left = 512
    Top = 328
    Width = 116
    Height = 28
  end
  object imgMerc36: TOrbImageD
    Left = 16
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 167
  end
  object imgChart36: TOrbImageD
    Left = 44
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 207
  end
  object lbStock36: TOrbLabelD
    Left = 72
    Top = 376
    Width = 60
    Height = 16
    DataSetIdx = 247
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint36: TOrbImageD
    Left = 16
    Top = 372
    Width = 116
    Height = 28
  end
  object imgMerc37: TOrbImageD
    Left = 140
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 168
  end
  object imgChart37: TOrbImageD
    Left = 168
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 208
  end
  object lbStock37: TOrbLabelD
    Left = 196
    Top = 376
    Width = 60
    Height = 16
    DataSetIdx = 248
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint37: TOrbImageD
    Left = 140
    Top = 372
    Width = 116
    Height = 28
  end
  object imgMerc38: TOrbImageD
    Left = 264
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 169
  end
  object imgChart38: TOrbImageD
    Left = 292
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 209
  end
  object lbStock38: TOrbLabelD
    Left = 320
    Top = 376
    Width = 60
    Height = 16
    DataSetIdx = 249
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint38: TOrbImageD
    Left = 264
    Top = 372
    Width = 116
    Height = 28
  end
  object imgMerc39: TOrbImageD
    Left = 388
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 170
  end
  object imgChart39: TOrbImageD
    Left = 416
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 210
  end
  object lbStock39: TOrbLabelD
    Left = 444
    Top = 376
    Width = 60
    Height = 16
    DataSetIdx = 250
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint39: TOrbImageD
    Left = 388
    Top = 372
    Width = 116
    Height = 28
  end
  object imgMerc40: TOrbImageD
    Left = 512
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 171
  end
  object imgChart40: TOrbImageD
    Left = 540
    Top = 372
    Width = 24
    Height = 24
    DataSetIdx = 211
  end
  object lbStock40: TOrbLabelD
    Left = 568
    Top = 376
    Width = 60
    Height = 16
    DataSetIdx = 251
    FontId = '0'
    FontColor = 250|236|196|255
  end
  object imgHint40: TOrbImageD
    Left = 512
    Top = 372
    Width = 116
    Height = 28
  end
  object FormData: TOrbDxFormDataD
    OrbAnchors = aaCenterCenter
    BackImage = 'GUIAssetsBalance_Back.png'
    GameState = stAssetsBalance
    Layer = 170
    uid = 52142
  end
end
