// The decoration pieces of the chunks: one idle doodad each (a few pieces
// build two or three), its drawable, animation, offset and room list by kind.
#include <memory>
#include <string>

#include "game/level/level_services.h"
#include "game/levelgen/object_pass.h"
#include "game/objects/room_objects.h"

namespace {
// A shift for one piece, passed to IdleDoodad::offset. Both parts start at zero, so returning {}
// from the lookups below means no shift.
struct Offset {
  float dx = 0, dy = 0;
};

// The piece's animation name by kind and variant v; null plays nothing.
const char* pieceName(int kind, int v) {
  // Where a chain of tests ends in the v 0 name, an unlisted v falls back to it: kind 111 with v 9
  // gives floorcrack01. Where v == 0 is tested first, the last name catches the rest instead: kind
  // 199 gives wallgem1 for 0 and wallgem2 for 1, 2 or -1. A new variant needs its own test ahead
  // of the last arm.
  switch (kind) {
    case 87: return "loop";
    case 99: return "lamp";
    case 105:
    case 106:
      // Both kinds share these names and differ in groupOf, which gives 105 the fx 107 and 106 the
      // fx 106. The numbers in the names do not follow v: 0 is 01, 1 is 03 and 2 is 02, with the
      // floor forms in the same order from 3.
      return v == 1   ? "03"
             : v == 2 ? "02"
             : v == 3 ? "01floor"
             : v == 4 ? "03floor"
             : v == 5 ? "02floor"
                      : "01";
    case 247: return "idle";
    case 220:
      // Here v also decides the offset and the extra chain, so a change to this order must be
      // matched in pieceOffset and buildDecoration. The middle piece is v 3, the one value built
      // without the extra chain.
      return v == 0   ? "tallclockbottom"
             : v == 1 ? "tallclocktop"
             : v == 2 ? "clockchain"
                      : "tallclockmiddleb";
    case 94: return "labmain";
    case 95: return "labflick";
    case 96: return "bigmonitor";
    case 97: return "flatcomputers";
    case 98: return "doorclosed";
    case 100: return "incense";
    case 107: return "walleye";
    case 108: return "bannersmall";
    case 109: return "bannerbig";
    case 110:
      return v == 1   ? "backwallcrack02"
             : v == 2 ? "backwallcrack03"
             : v == 3 ? "backwallcrack04"
                      : "backwallcrack01";
    case 111: return v == 1 ? "floorcrack02" : v == 2 ? "floorcrack03" : "floorcrack01";
    case 112: return "zenprimusstatue";
    case 113: return "grassfloorrootsbig";
    case 114: return "grassfloorrootssmall1";
    case 115: return "tankfloor";
    case 116: return "tankceiling";
    case 117:
      return v == 1   ? "wallhorizontal"
             : v == 2 ? "wallverticalwindow"
             : v == 3 ? "wallhorizontalwindow"
                      : "wallvertical";
    case 118: return v == 1 ? "backwalldetail02" : "backwalldetail01";
    case 119:
      return v == 1 ? "timberwalldetailbig02" : v == 2 ? "timberwalldetailbig03" : "timberwalldetailbig01";
    case 120:
      return v == 1   ? "timberwalldetailsmall02"
             : v == 2 ? "timberwalldetailsmall03"
                      : "timberwalldetailsmall01";
    case 121:
      return v == 1   ? "pipehorizontal01"
             : v == 2 ? "pipehorizontal02"
             : v == 3 ? "pipehorizontal03"
             : v == 4 ? "pipeendright"
                      : "pipeendleft";
    case 122:
      return v == 1   ? "pipevertical01"
             : v == 2 ? "pipevertical02"
             : v == 3 ? "pipevertical03"
             : v == 4 ? "pipeenddown"
                      : "pipeendup";
    case 123:
      return v == 1 ? "pipeleftdown" : v == 2 ? "piperightup" : v == 3 ? "pipeleftup" : "piperightdown";
    case 124: return "pipeconnectionfloor";
    case 125: return "laserwall";
    case 126: return "upperleftleds";
    case 127: return "upperrightleds";
    case 128: return "bottomleftleds";
    case 129: return "buddhaleds";
    case 130: return "bottomrightleds";
    case 131: return "foregroundcolumn";
    case 132: return "roofleft";
    case 133: return "roofcenter01";
    case 134: return "roofcenter02";
    case 135: return "roofright";
    case 136: return v == 2 ? "decospeakerc" : v == 1 ? "decospeakerb" : "decospeakera";
    case 137: return v == 0 ? "graphbox1" : "graphbox2";
    case 138: return v == 1 ? "boomboxb" : "boomboxa";
    case 139: return v == 0 ? "volumebar8" : "volumebar7";
    case 140:
      // Together with kind 139 this covers volumebar1 to volumebar8. Having two kinds lets the
      // fixed offset differ: bars 1 to 6 get dy -1.5 here, bars 7 and 8 get dy -1 there.
      return v == 0   ? "volumebar1"
             : v == 1 ? "volumebar2"
             : v == 2 ? "volumebar3"
             : v == 3 ? "volumebar4"
             : v == 4 ? "volumebar5"
                      : "volumebar6";
    case 141: return v == 1 ? "cylindermiddleb" : v == 2 ? "cylindermiddlec" : "cylindertop";
    // Kinds 142 to 147 have no case because animationName builds their crystal names before it
    // would call this function.
    case 148: return v == 0 ? "handrailleft" : "handrailright";
    case 149: return "handrailmiddle";
    case 150: return v == 0 ? "handrailslope1" : "handrailslope2";
    case 152:
      return v == 1   ? "bgwallbubbles02"
             : v == 2 ? "bgwallbubbles03"
             : v == 3 ? "bgwallbubbles04"
                      : "bgwallbubbles01";
    case 153:
      return v == 1   ? "bgwallconnectionbig02"
             : v == 2 ? "bgwallconnectionbig03"
             : v == 3 ? "bgwallconnectionbig04"
             : v == 4 ? "bgwallconnectionbig05"
             : v == 5 ? "bgwallconnectionbig06"
                      : "bgwallconnectionbig01";
    case 154:
      return v == 1   ? "bgwallconnectionsmall02"
             : v == 2 ? "bgwallconnectionsmall03"
             : v == 3 ? "bgwallconnectionsmall04"
             : v == 4 ? "bgwallconnectionsmall05"
             : v == 5 ? "bgwallconnectionsmall06"
                      : "bgwallconnectionsmall01";
    case 155: return "bgwallcrystalup";
    case 156: return "bgwallcrystaldown";
    case 157: return v == 1 ? "bgwalldetailbig02" : v == 2 ? "bgwalldetailbig03" : "bgwalldetailbig01";
    case 158: return v == 1 ? "bgwalldetailsmall02" : v == 2 ? "bgwalldetailsmall03" : "bgwalldetailsmall01";
    case 159: return v == 1 ? "bluecrackfloorbig02" : "bluecrackfloorbig01";
    case 160: return v == 1 ? "bluecrackfloorsmallback02" : "bluecrackfloorsmallback01";
    case 161: return v == 1 ? "bluecrackfloorsmallfront02" : "bluecrackfloorsmallfront01";
    case 162: return v == 1 ? "bluecrackceiling02" : "bluecrackceiling01";
    case 163: return v == 1 ? "bluecrackwallL02" : "bluecrackwallL01";
    case 164: return v == 1 ? "bluecrackwallR02" : "bluecrackwallR01";
    case 165:
      return v == 1 ? "rockdetailfloorfront02" : v == 2 ? "rockdetailfloorfront03" : "rockdetailfloorfront01";
    case 166: return v == 1 ? "rockdetailceiling02" : v == 2 ? "rockdetailceiling03" : "rockdetailceiling01";
    case 167: return v == 1 ? "rockdetailwallL02" : v == 2 ? "rockdetailwallL03" : "rockdetailwallL01";
    case 168: return v == 1 ? "rockdetailwallR02" : v == 2 ? "rockdetailwallR03" : "rockdetailwallR01";
    case 169:
      return v == 1   ? "stonedetailbig02"
             : v == 2 ? "stonedetailbig03"
             : v == 3 ? "stonedetailbig04"
             : v == 4 ? "stonedetailbig05"
                      : "stonedetailbig01";
    case 170: return v == 1 ? "metalfloordetailbig02" : "metalfloordetailbig01";
    case 171: return v == 1 ? "metalfloordetailL02" : "metalfloordetailL01";
    case 172: return v == 1 ? "metalfloordetailR02" : "metalfloordetailR01";
    case 173: return v == 1 ? "ceilingcables02" : "ceilingcables01";
    case 174:
      return v == 1   ? "metaldetailbig02"
             : v == 2 ? "metaldetailbig03"
             : v == 3 ? "metaldetailbig04"
                      : "metaldetailbig01";
    case 175: return "lightstripfloor";
    case 176: return "lightstripceiling";
    case 177: return v == 1 ? "lightstripwallright" : "lightstripwallleft";
    // Kinds 178, 230, 337 and 341 have no case in this switch: animationName joins their names
    // from a prefix and setSuffix.
    case 179:
      return v == 1 ? "rockdetailfloorback02" : v == 2 ? "rockdetailfloorback03" : "rockdetailfloorback01";
    case 180:
      return v == 1   ? "stonedetailsmall02"
             : v == 2 ? "stonedetailsmall03"
             : v == 3 ? "stonedetailsmall04"
                      : "stonedetailsmall01";
    case 181:
      return v == 1   ? "metaldetailsmall02"
             : v == 2 ? "metaldetailsmall03"
             : v == 3 ? "metaldetailsmall04"
                      : "metaldetailsmall01";
    case 182: return "bossbgupperleft";
    case 183: return "bossbgfillerceiling01";
    case 184: return "bossbgfillerceiling02";
    case 185: return "bossbgupperright";
    case 186: return "bossbgfillerleft02";
    case 187: return "bossbgfillerright02";
    // TOP and BOTTOM halves are separate kinds, so groupOf and fixedOffset can treat them apart:
    // 188 goes to room list 2 with dy -2, 189 to list 1 with dy -3.5.
    case 188: return "bossbgbottomleftTOP";
    case 189: return "bossbgbottomleftBOTTOM";
    case 190: return "bossbgfillerfloor01TOP";
    case 191: return "bossbgfillerfloor01BOTTOM";
    case 192: return "bossbgfillerfloor02TOP";
    case 193: return "bossbgfillerfloor02BOTTOM";
    case 194: return "bossbgbottomrightTOP";
    case 195: return "bossbgbottomrightBOTTOM";
    case 196: return "gearbig";
    case 197: return "gearsmall";
    case 198: return v == 1 ? "stoneplatebig" : "wallgem5";
    case 199: return v == 0 ? "wallgem1" : "wallgem2";
    case 200: return v == 0 ? "wallgem3" : "wallgem4";
    case 201: return "floorgearnear";
    case 202: return "floorgearfar";
    case 203: return "pointerbgground";
    case 204: return "pointerfgground";
    case 205: return "pointerbgceiling";
    case 206: return "pointerfgceiling";
    case 207: return "chainmiddletile";
    case 208: return "chaintop";
    case 209: return "chainbottom";
    case 210: return "chainpendulum";
    case 211: return "pole";
    case 212: return v == 0 ? "handrailendleft" : "handrailendright";
    case 213: return "hourglass";
    case 214: return "gearbigfg";
    case 215:
      return v == 0   ? "gearcylindertop"
             : v == 2 ? "gearcylindermiddlea"
             : v == 3 ? "gearcylindermiddleb"
                      : "gearcylinderbottom";
    case 216: return "gearcylinderceiling";
    case 217: return "gearcylinderfloor";
    case 219: return "clockweights02";
    // Kinds 224 and 225 repeat the names of 217 and 216 but come with fx 112 in place of 111, so a
    // name alone does not identify a piece.
    case 224: return "gearcylinderfloor";
    case 225: return "gearcylinderceiling";
    case 226: return "clockweights";
    case 227: return "glassblockbig";
    case 228: return "glassblocksmall";
    case 231: return "gearshaftfloor";
    case 232: return v == 1 ? "gearshaftwallright" : "gearshaftwallleft";
    case 233: return "gearshaftceiling";
    case 234: return "mechwallfloorgearnear";
    case 235: return "mechwallfloorgearfar";
    case 236:
      return v == 1   ? "mechwallplatelarge02"
             : v == 2 ? "mechwallplatelarge03"
             : v == 3 ? "mechwallplatelarge04"
                      : "mechwallplatelarge01";
    case 237: return v == 1 ? "stonewallmechdetailfloornear02" : "stonewallmechdetailfloornear01";
    case 238: return v == 1 ? "stonewallmechdetailfloorfar02" : "stonewallmechdetailfloorfar01";
    case 239: return v == 1 ? "stonewallmechdetailtopright" : "stonewallmechdetailtopleft";
    case 240: return v == 1 ? "stonewallmechdetailleft02" : "stonewallmechdetailleft01";
    case 241: return v == 1 ? "stonewallmechdetailright02" : "stonewallmechdetailright01";
    case 242: return v == 1 ? "stonewallmechdetailceiling02" : "stonewallmechdetailceiling01";
    case 243: return "stonewallwallgearceiling";
    case 244: return v == 1 ? "stonewallwallgearright" : "stonewallwallgearleft";
    case 245: return v == 1 ? "mechwalldetailfloorsmall02" : "mechwalldetailfloorsmall01";
    case 246: return v == 1 ? "stonewallmechdetailbottomright" : "stonewallmechdetailbottomleft";
    case 248:
      return v == 1   ? "ledgearightend"
             : v == 2 ? "ledgeastraight1"
             : v == 3 ? "ledgeastraight2"
             : v == 4 ? "ledgeastraight3"
                      : "ledgealeftend";
    case 249: return v == 1 ? "ledgeaslopedown" : "ledgeaslopeup";
    case 250:
      return v == 1   ? "ledgebrightend"
             : v == 2 ? "ledgebstraight1"
             : v == 3 ? "ledgebstraight2"
             : v == 4 ? "ledgebstraight3"
                      : "ledgebleftend";
    // The opposite order to kind 249: there v 1 slopes down, here v 1 slopes up.
    case 251: return v == 1 ? "ledgebslopeup" : "ledgebslopedown";
    case 252: return v == 1 ? "winarightend" : v == 2 ? "winamid1" : v == 3 ? "winamid2" : "winaleftend";
    case 253: return v == 1 ? "winarightwall" : "winaleftwall";
    case 254: return v == 1 ? "winbrightend" : v == 2 ? "winbmid1" : v == 3 ? "winbmid2" : "winbleftend";
    case 255: return v == 1 ? "winbrightwall" : "winbleftwall";
    case 256: return "ventilationbig";
    case 257: return "ventilationsmall";
    case 258: return v == 1 ? "lighttop" : v == 2 ? "lightright" : v == 3 ? "lightbottom" : "lightleft";
    case 259: return "ventbig";
    case 260: return "wallconnnection";
    case 261: return "antennaa";
    case 262: return "antennab";
    case 263: return v == 1 ? "stripemid" : v == 2 ? "striperight" : "stripeleft";
    case 264: return "ventsmall1";
    case 265: return "ventsmall2";
    case 266:
      return v == 1   ? "bgledgestraight1"
             : v == 2 ? "bgledgestraight2"
             : v == 3 ? "bgledgestraight3"
             : v == 4 ? "bgledgestraight4"
             : v == 5 ? "bgledgerightend"
                      : "bgledgeleftwall";
    case 267:
      return v == 1   ? "bgledgestraight1"
             : v == 2 ? "bgledgestraight2"
             : v == 3 ? "bgledgestraight3"
             : v == 4 ? "bgledgestraight4"
             : v == 5 ? "bgledgerightwall"
                      : "bgledgeleftend";
    case 268: return v == 1 ? "pillarbottom" : v == 2 ? "pillarmid1" : v == 3 ? "pillarmid2" : "pillartop";
    case 269: return "archright";
    case 270: return "archleft";
    case 271: return "stoneblockbig";
    case 272: return "stoneblocksmall";
    case 273: return "metalblockbig";
    case 274: return "metalblocksmall";
    case 275: return "columnfloor";
    case 276: return "columnceiling";
    case 277:
      // Each accepted v is listed, so 7 or -1 gives null instead of a fallback name. The doodad is
      // still made and listed, but play is not called. Kind 290 does the same outside 0 to 2.
      return v == 0   ? "columntop"
             : v == 1 ? "columnbottom"
             : v == 2 ? "columnmiddle1"
             : v == 3 ? "columnmiddle2"
             : v == 4 ? "columnmiddle3"
             : v == 5 ? "columnmiddle4"
             : v == 6 ? "columnmiddle5"
                      : nullptr;
    case 278: return "bgwindowbig";
    case 279: return "bgwindowsmall";
    case 280: return "floorcrackbig";
    case 281: return "floorcracksmall1";
    case 282: return "floorcracksmall2";
    case 283: return v == 0 ? "stonefloorrubyfront" : "metalfloorrubyfront";
    case 284: return v == 0 ? "stonefloorrubyback" : "metalfloorrubyback";
    case 285: return "ceilingruby";
    case 286: return "ceilingarch";
    case 287: return v == 1 ? "wallcrackleft2" : v == 2 ? "wallcrackleft3" : "wallcrackleft1";
    case 288: return v == 1 ? "wallcrackright2" : v == 2 ? "wallcrackright3" : "wallcrackright1";
    case 289: return v == 1 ? "wallplatebig2" : v == 2 ? "wallplatebig3" : "wallplatebig1";
    case 290:
      return v == 0 ? "wallplatesmall1" : v == 1 ? "wallplatesmall2" : v == 2 ? "wallplatesmall3" : nullptr;
    case 291:
      return v == 1   ? "lightstripendright"
             : v == 2 ? "lightstripstraight1"
             : v == 3 ? "lightstripstraight2"
                      : "lightstripendleft";
    case 292: return v == 1 ? "lightstripslopeup" : "lightstripslopedown";
    case 293: return v == 1 ? "lightstripwallright" : "lightstripwallleft";
    case 294: return "bgcolumnfloor";
    case 295: return "bgcolumnceiling";
    case 296: return v == 1 ? "railingpostcenter" : v == 2 ? "railingpostright" : "railingpostleft";
    case 297: return v == 1 ? "railingslopeup" : "railingslopedown";
    case 298: return v == 1 ? "wallcolumnplatebig2" : v == 2 ? "wallcolumnplatebig3" : "wallcolumnplatebig1";
    case 299:
      return v == 1   ? "bgcolumnbottom"
             : v == 2 ? "bgcolumnmiddle1"
             : v == 3 ? "bgcolumnmiddle2"
             : v == 4 ? "bgcolumnmiddle3"
                      : "bgcolumntop";
    case 300: return v == 1 ? "railingstraight2" : "railingstraight1";
    case 301: return "floorarch";
    case 302: return "bossbgglasswindow";
    case 303: return "bossbgtopleft";
    case 304: return "bossbgtopright";
    case 305: return "bossbgbottomleft";
    case 306: return "bossbgbottomright";
    case 307: return "bossbgfloorleft";
    case 308: return "bossbgfloorright";
    case 309: return "bossbgfillerceiling";
    case 310: return "bossbgfillerleft";
    case 311: return "bossbgfillerright";
    case 312:
      // Variants come in pairs: v / 2 picks the number and an odd v the alt form, so v 3 is 02
      // with alt. Kinds 313 to 315 keep this pairing, the last two with only two numbers, and a v
      // past the range falls back to 01.
      return v == 1   ? "tallfloorcapacitor01alt"
             : v == 2 ? "tallfloorcapacitor02"
             : v == 3 ? "tallfloorcapacitor02alt"
             : v == 4 ? "tallfloorcapacitor03"
             : v == 5 ? "tallfloorcapacitor03alt"
                      : "tallfloorcapacitor01";
    case 313:
      return v == 1   ? "tallceilingcapacitor01alt"
             : v == 2 ? "tallceilingcapacitor02"
             : v == 3 ? "tallceilingcapacitor02alt"
             : v == 4 ? "tallceilingcapacitor03"
             : v == 5 ? "tallceilingcapacitor03alt"
                      : "tallceilingcapacitor01";
    case 314:
      // pieceOffset depends on the pairing here: the alt forms at v 1 and 3 get dy -0.25, the
      // others dy -1.
      return v == 1   ? "shortceilingcapacitor01alt"
             : v == 2 ? "shortceilingcapacitor02"
             : v == 3 ? "shortceilingcapacitor02alt"
                      : "shortceilingcapacitor01";
    case 315:
      return v == 1   ? "shortfloorcapacitor01alt"
             : v == 2 ? "shortfloorcapacitor02"
             : v == 3 ? "shortfloorcapacitor02alt"
                      : "shortfloorcapacitor01";
    case 316:
      return v == 1 ? "bghexdetailgreensmall" : v == 2 ? "bghexdetailredsmall" : "bghexdetailbluesmall";
    case 317:
      return v == 1 ? "bghexdetailgreenbig01" : v == 2 ? "bghexdetailredbig01" : "bghexdetailbluebig01";
    case 318:
      return v == 1 ? "bghexdetailgreenbig02" : v == 2 ? "bghexdetailredbig02" : "bghexdetailbluebig02";
    case 319: return v == 1 ? "bgwalllightup" : "bgwalllightdown";
    case 320: return v == 1 ? "cubesdetailback02" : "cubesdetailback01";
    case 321: return v == 1 ? "cubesdetailfront02" : "cubesdetailfront01";
    case 322: return v == 1 ? "hexagondetailback02" : "hexagondetailback01";
    case 323: return v == 1 ? "hexagondetailfront02" : "hexagondetailfront01";
    case 324: return "orangefloordetailbig";
    case 325: return "orangefloordetailsmall01";
    case 326: return "orangefloordetailsmall02";
    case 327: return v == 1 ? "palmtreebig02" : "palmtreebig01";
    case 328: return v == 1 ? "palmtreesmall02" : "palmtreesmall01";
    case 329: return "purplefloordetailbig";
    case 330: return "purplefloordetailsmall01";
    case 331: return "purplefloordetailsmall02";
    case 332: return v == 1 ? "railingpostcenter" : v == 2 ? "railingpostright" : "railingpostleft";
    case 333: return v == 1 ? "railingstraight02" : "railingstraight01";
    case 334: return v == 1 ? "railingslopeup" : "railingslopedown";
    case 335: return v == 1 ? "spikefloor02" : v == 2 ? "spikefloor03" : "spikefloor01";
    case 336: return v == 1 ? "spikeceiling02" : v == 2 ? "spikeceiling03" : "spikeceiling01";
    case 338: return "tracegreenconnectup";
    case 339: return v == 1 ? "tracegreenconnectright" : "tracegreenconnectleft";
    case 340: return "tracegreenconnectdown";
    case 342: return "traceorangeconnectup";
    case 343: return v == 1 ? "traceorangeconnectright" : "traceorangeconnectleft";
    case 344: return "traceorangeconnectdown";
    case 345:
      return v == 1   ? "walldetailblue02"
             : v == 2 ? "walldetailblue03"
             : v == 3 ? "walldetailblue04"
                      : "walldetailblue01";
    case 346:
      return v == 1   ? "walldetailgreen02"
             : v == 2 ? "walldetailgreen03"
             : v == 3 ? "walldetailgreen04"
                      : "walldetailgreen01";
    case 347: return v == 1 ? "walllensered" : "walllenseblue";
    case 348:
      return v == 1   ? "tilesetaceilingdetail02"
             : v == 2 ? "tilesetaceilingdetail03"
                      : "tilesetaceilingdetail01";
    case 349:
      return v == 1   ? "tilesetawalldetailleft02"
             : v == 2 ? "tilesetawalldetailleft03"
                      : "tilesetawalldetailleft01";
    case 350:
      return v == 1   ? "tilesetawalldetailright02"
             : v == 2 ? "tilesetawalldetailright03"
                      : "tilesetawalldetailright01";
    case 351:
      return v == 1   ? "tilesetbceilingdetail02"
             : v == 2 ? "tilesetbceilingdetail03"
                      : "tilesetbceilingdetail01";
    case 352:
      return v == 1   ? "tilesetbwalldetailleft02"
             : v == 2 ? "tilesetbwalldetailleft03"
                      : "tilesetbwalldetailleft01";
    case 353:
      return v == 1   ? "tilesetbwalldetailright02"
             : v == 2 ? "tilesetbwalldetailright03"
                      : "tilesetbwalldetailright01";
    // Reached by kinds with no case, such as 151, 222 or 229. Null leads to a doodad that is made,
    // offset and listed without a play call, so a forgotten case is not reported here.
    default: return nullptr;
  }
}

// The suffixes of the twenty-one-piece sets by variant.
const char* setSuffix(int v) {
  // The position in this table is the meaning of v, so entries must keep their places: horizontal
  // run, vertical run, four corners, four T pieces. The cross is left out because it belongs to v
  // 0.
  static const char* const kSuffixes[] = {"endleft",  "hori01",  "hori02",    "hori03",   "hori04",
                                          "endright", "endup",   "vert01",    "vert02",   "vert03",
                                          "vert04",   "enddown", "rightdown", "leftdown", "rightup",
                                          "leftup",   "Tdown",   "Tup",       "Tleft",    "Tright"};
  // v counts from 1 and the table from 0: v 6 reads entry 5, endright, and v 20 the last one,
  // Tright. The bounds check keeps 0, negative and larger values off the array, and all of them
  // give cross. The 20 has to grow with the table.
  return v >= 1 && v <= 20 ? kSuffixes[v - 1] : "cross";
}

// Joined names are settled first and the rest come from pieceName. The result is an owned string
// since it may be built on the spot, and an empty one tells buildDecoration not to call play.
std::string animationName(int kind, int v) {
  if (kind >= 142 && kind <= 147) {
    // The digits are in kind order, so the numbering starts in the middle: 142 reads index 0 and
    // gives 5, 143 gives 6, 144 gives 1 and 147 gives 4. Kind 144 with v 1 becomes crystalred1,
    // and so it does with any other v but 0. Widening the range of kinds needs more digits here.
    static const char kDigits[] = "561234";
    return std::string(v == 0 ? "crystalblue" : "crystalred") + kDigits[kind - 142];
  }
  // These four kinds take the whole v range of setSuffix: kind 178 with v 13 becomes
  // lightstriprightdown. They must return here, as pieceName would give null for them.
  switch (kind) {
    case 230: return std::string("gearshaft") + setSuffix(v);
    case 337: return std::string("tracegreen") + setSuffix(v);
    case 341: return std::string("traceorange") + setSuffix(v);
    case 178: return std::string("lightstrip") + setSuffix(v);
    default: break;
  }
  const char* name = pieceName(kind, v);
  // Null is turned into an empty string here because building a std::string from a null pointer is
  // undefined behaviour.
  return name ? name : std::string();
}

// The fixed offsets; the pieces whose offset depends on v are handled below.
Offset fixedOffset(int kind) {
  // Grouped by result and sorted by dx, then dy, so neighbours need not be related pieces. Moving
  // a kind to another offset means taking its old label out, as a label may occur once in a
  // switch. Similar pieces can differ: the 341 set shifts by (-0.5, -0.5), while 337 is not listed
  // and stays at zero.
  switch (kind) {
    case 247: return {-0.5f, -12.0f};
    case 302: return {-0.5f, -7.5f};
    case 94:
    case 95: return {-0.5f, -6.0f};
    case 182:
    case 184:
    case 185: return {-0.5f, -5.5f};
    case 195: return {-0.5f, -5.0f};
    case 303:
    case 304: return {-0.5f, -4.5f};
    case 189:
    case 193: return {-0.5f, -3.5f};
    case 109: return {-0.5f, -3.0625f};
    case 327: return {-0.5f, -3.0f};
    case 203:
    case 205: return {-0.5f, -2.5f};
    case 188:
    case 194:
    case 204:
    case 206:
    case 257:
    case 269:
    case 270:
    case 328: return {-0.5f, -2.0f};
    case 98:
    case 124:
    case 192:
    case 196:
    case 214:
    case 319:
    case 342:
    case 347: return {-0.5f, -1.5f};
    case 231:
    case 239:
    case 252:
    case 253:
    case 254:
    case 255: return {-0.5f, -1.0f};
    case 118:
    case 119:
    case 121:
    case 122:
    case 123:
    case 143:
    case 146:
    case 197:
    case 198:
    case 199:
    case 230:
    case 232:
    case 233:
    case 246:
    case 258:
    case 265:
    case 280:
    case 283:
    case 284:
    case 285:
    case 286:
    case 289:
    case 294:
    case 295:
    case 298:
    case 299:
    case 324:
    case 329:
    case 341:
    case 343:
    case 344:
    case 345:
    case 346: return {-0.5f, -0.5f};
    case 111:
    case 259:
    case 264:
    case 266:
    case 267:
    case 281:
    case 282:
    case 291:
    case 293:
    case 316:
    case 325:
    case 326:
    case 330:
    case 331:
    case 348:
    case 351: return {-0.5f, 0.0f};
    case 107: return {-0.5f, 0.5f};
    case 183: return {0.0f, -5.5f};
    case 191:
    case 305:
    case 306: return {0.0f, -3.5f};
    case 105:
    case 106:
    case 112:
    case 125: return {0.0f, -3.0f};
    case 115:
    case 227:
    case 271:
    case 273:
    case 312: return {0.0f, -2.5f};
    case 213: return {0.0f, -2.3f};
    case 97: return {0.0f, -2.25f};
    case 108:
    case 116:
    case 117:
    case 256:
    case 261:
    case 262:
    case 278:
    case 307:
    case 308:
    case 313: return {0.0f, -2.0f};
    case 113:
    case 140:
    case 190:
    case 211:
    case 228:
    case 237:
    case 272:
    case 274:
    case 279:
    case 315:
    case 335:
    case 336: return {0.0f, -1.5f};
    case 96: return {0.0f, -1.4f};
    case 139:
    case 147:
    case 210:
    case 236:
    case 240:
    case 241:
    case 242:
    case 245:
    case 320: return {0.0f, -1.0f};
    case 114:
    case 136:
    case 137:
    case 138:
    case 142:
    case 148:
    case 186:
    case 187:
    case 201:
    case 207:
    case 208:
    case 209:
    case 212:
    case 216:
    case 217:
    case 219:
    case 224:
    case 225:
    case 226:
    case 234:
    case 238:
    case 249:
    case 251:
    case 263:
    case 275:
    case 276:
    case 287:
    case 288:
    case 292:
    case 317:
    case 318:
    case 321:
    case 322:
    case 323:
    case 349:
    case 350:
    case 352:
    case 353: return {0.0f, -0.5f};
    case 149: return {0.0f, -0.185f};
    case 150: return {0.0f, -0.06f};
    case 133:
    case 309:
    case 310:
    case 311: return {0.0f, 0.5f};
    case 144: return {0.0f, 1.0f};
    case 131: return {0.5f, 0.5f};
    case 134: return {1.0f, 0.5f};
    case 126:
    case 127:
    case 129:
    case 130: return {2.5f, 0.5f};
    case 132:
    case 135: return {3.0f, 0.5f};
    case 128: return {3.5f, 0.5f};
    // Unlisted kinds get zero, among them 100, 110 and the whole range 152 to 181. The six kinds
    // that pieceOffset answers itself are also unlisted, so calling this function directly for
    // them would lose their shift.
    default: return {};
  }
}

// The entry point for offsets: kinds that need v, and 99, are settled here, and the rest go on to
// fixedOffset. A case here hides one for the same kind there.
Offset pieceOffset(int kind, int v) {
  switch (kind) {
    case 99: return {0, -1};
    case 141: return v == 1 || v == 2 ? Offset{0, -0.5f} : v == 3 ? Offset{0, -1} : Offset{};
    case 215: return v == 0 ? Offset{0, -0.5f} : Offset{};
    case 220:
      // These go with the chain that buildDecoration adds. For v 0 the piece stays at 0 and the
      // chain moves to dy -1; for v 1 the piece moves to dy -1.5 and the chain stays.
      return v == 0 ? Offset{} : v == 1 ? Offset{0, -1.5f} : v == 2 ? Offset{0, -1} : Offset{0, -0.5f};
    case 277: return v == 0 ? Offset{0, -0.5f} : Offset{};
    case 314: return v == 1 || v == 3 ? Offset{0, -0.25f} : Offset{0, -1};
    default: return fixedOffset(kind);
  }
}

// What groupOf decides for a kind: fx goes to the IdleDoodad constructor, and list is the number
// handed to Room::addObject. List 1 is the default, though each return in groupOf sets both.
struct Group {
  int fx = 0, list = 1;
};

// The ranges do not overlap, so the order of the tests does not matter. A new range has to keep to
// that, as the first match returns.
Group groupOf(int k) {
  if (k == 87) return {18, 5};
  if (k >= 94 && k <= 98) return {118, k == 96 || k == 97 ? 5 : 1};
  // One fx serves two stretches. In the gap, 104, 105 and 106 have their own tests below, while
  // 101 to 103 match nothing and reach the last return.
  if ((k >= 99 && k <= 100) || (k >= 107 && k <= 125))
    return {99, k == 110 || k == 117 || k == 118 || k == 119 ? 2 : 1};
  // buildDecoration writes out 129 and the lists for kind 104 and returns before using this
  // result, so a change here alone does not affect the table.
  if (k == 104) return {129, 1};
  if (k == 105 || k == 106) return {k == 105 ? 107 : 106, 1};
  if (k >= 126 && k <= 135) return {119, 2};
  if (k >= 136 && k <= 150) return {108, k == 147 ? 5 : k == 148 ? 2 : 1};
  if (k >= 152 && k <= 181) return {108, k == 152 || k == 155 || k == 156 || k == 157 || k == 158 ? 2 : 1};
  if (k >= 182 && k <= 195) return {120, k == 189 || k == 195 ? 1 : 2};
  if (k >= 196 && k <= 220) {
    // The three sets below are disjoint, so at most one line changes the list. Kinds in none of
    // them, such as 198 or the chain piece 210, stay on list 1.
    int list = 1;
    if (k == 204 || k == 206 || k == 214) list = 5;
    if (k == 203 || k == 205 || k == 207 || k == 208 || k == 209 || k == 211) list = 2;
    if (k == 196 || k == 197) list = 3;
    return {111, list};
  }
  if (k >= 224 && k <= 246) return {112, 1};
  if (k == 247) return {121, 2};
  if (k >= 248 && k <= 268) return {113, k == 258 || k == 266 || k == 267 || k == 268 ? 3 : 1};
  if (k >= 269 && k <= 301) return {114, k == 278 || k == 279 ? 2 : 1};
  if (k >= 302 && k <= 311) return {123, k == 307 || k == 308 ? 1 : 2};
  // Covers 312 to 353 and also takes the kinds that no test matched, such as 151 or 222. A new
  // kind without a range of its own therefore ends up with fx 115 and no warning.
  return {115, k == 316 || k == 317 || k == 318 || k == 319 || k == 336 ? 2 : 1};
}

// The doodad's own extras: drawable flags, draw layer and order.
void applyExtras(IdleDoodad& d, int k) {
  // The tests are separate ifs and add up: 95 gets flags A and B, 96 gets flag A and draw mode 3.
  // Kinds that match none are left as they are.
  if (k >= 94 && k <= 98) d.setFlagA();
  if (k == 95) d.setFlagB();
  if (k == 96 || k == 97) d.drawModeValue = 3;
  if (k >= 126 && k <= 130) d.drawModeValue = 2;
  if (k >= 152 && k <= 181) d.setFlagA();
  if (k == 203 || k == 205) d.drawModeValue = 2;
  if (k == 215 || k == 216 || k == 217) d.setFlagA();
  if (k == 263) d.drawModeValue = 0;
  // The increment builds on the drawOrder the doodad already has, so this function must run once
  // per doodad; a second call would raise it again.
  if (k == 302) {
    ++d.drawOrder;
    d.drawModeValue = 0;
  }
  if (k == 303 || k == 304 || k == 305) d.drawModeValue = 2;
}

// Makes and lists a companion doodad in one go. go.machines takes ownership, the room gets a plain
// pointer, and the returned pointer is for setup and must not be deleted. The caller sets offset
// and animation after the doodad is already in the lists.
IdleDoodad* addDoodad(const SpawnEntry& e, Room* room, WorldLists& go, int fx, int list) {
  auto* d = go.machines.push_back(std::make_unique<IdleDoodad>(1, fx, 0, e));
  // With a null room the doodad is held by go.machines alone and joins no room list.
  if (room) room->addObject(d, list);
  return d;
}
}  // namespace

// Works in this order: group, the table's early exit, companion doodads, the piece's own setup,
// then listing. A lamp entry (kind 99) yields two doodads, the clock (220) two unless v is 3, the
// table (104) three, and other kinds one. Each doodad is constructed from the same e, companions
// included.
void buildDecoration(const SpawnEntry& e, Room* room, WorldLists& go) {
  const int k = e.kind, v = e.param;
  const Group g = groupOf(k);
  // Kind 104 leaves before the name, offset and extras steps, so pieceName, fixedOffset and
  // applyExtras have no say in it and v is not used.
  if (k == 104) {
    // The table: three doodads, the last one not updated.
    addDoodad(e, room, go, 129, 1)->play(1);
    addDoodad(e, room, go, 129, 5)->play(4);
    IdleDoodad* third = addDoodad(e, room, go, 129, 5);
    third->play(2);
    third->switchActive = 0;
    return;
  }
  // The lamp's companion is made first, so it stands ahead of the lamp in go.machines and, with a
  // room, in room list 1. It uses fx 103 and dy -2 while the lamp has fx 99 and dy -1, and it gets
  // no play call.
  if (k == 99) {
    IdleDoodad* base = addDoodad(e, room, go, 103, 1);
    base->offset(0, -2);
    base->drawModeValue = 0;
  }
  // Made here, listed after the clock's chain.
  auto owned = std::make_unique<IdleDoodad>(1, g.fx, 0, e);
  // A plain pointer is taken now because owned becomes null once it is moved from. The object
  // itself keeps its address, so d still works for the addObject call at the end.
  IdleDoodad* d = owned.get();
  const Offset o = pieceOffset(k, v);
  d->offset(o.dx, o.dy);
  // The fx 111 and list 1 used for the chain repeat what groupOf gives for 220, so a change there
  // has to be made here too.
  if (k == 220 && v != 3) {
    // The clock's chain comes first in the lists.
    IdleDoodad* chain = addDoodad(e, room, go, 111, 1);
    // For v 2 the main piece plays clockchain as well, at dy -1, so that entry has two chain
    // doodads: this one unshifted and the main one a unit away.
    if (v == 0) chain->offset(0, -1);
    chain->play(std::string("clockchain"));
  }
  const std::string name = animationName(k, v);
  if (!name.empty()) d->play(name);
  // Runs after offset and play, so its flags, draw mode and order are the last settings made
  // before the piece is listed.
  applyExtras(*d, k);
  // Ownership moves only now, after the companions were added, which puts the main piece behind
  // them in go.machines. Moving this line up would reverse that order.
  go.machines.push_back(std::move(owned));
  if (room) room->addObject(d, g.list);
}
