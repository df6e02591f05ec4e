#pragma once
// One stored command of each code, in the form the editor writes, with values in every field
// its dialog shows: the command dialogs edit each one, and the parser reads and writes each one
// back. {F} stands for an existing file, {D} for an existing folder, {E} for enciphered text;
// Filled puts the test's own values in their place.
#include <map>
#include <string>

namespace tessaro::testing {

inline constexpr const char* kEveryCommand[] = {
    "Hello<TAB>world",
    "<DD.MM.YYYY{NP007}>",
    "<hh:mm:ss{Y}>",
    "<DELAY:05.50>",
    "<PAUSE:010,020Look here>",
    "<REP:0005:000002:000003>",
    "<ENDREP>",
    "<SPKEY:0010>",
    "<SPMSE:0020>",
    "<ACTIVATE:Untitled - Notepad>",
    "<LAUNCHDEL:05{F}<PARAM>-q2\x01>",
    "<BEEP>",
    "<WAV1:{F}>",
    "<SWAP:{D}/Other.QTM>",
    "<TFILE:{F}>",
    "<WSIZE:0640,0480\"CURRENT\">",
    "<WPOS2:-0010,00020Calc>",
    "<WMAX:Notepad>",
    "<WMIN:\"CURRENT\">",
    "<WRES:a>",
    "<WCLS:b>",
    "<WHIDE:c>",
    "<WSHOW:d>",
    "<MMP:-0012,00345>",
    "<LDCLK>",
    "<RDN>",
    "<MUP>",
    "<WBW:010>",
    "<REM:a remark>",
    "<CLIPC>",
    "<CLIPP>",
    "<III>",
    "<LAUNCHYES2:0512Calculator<LAUNCH:{F}>",
    "<LAUNCHNO2:0030Notepad<LAUNCH:{F}<PARAM>a.txt1\x01>",
    "<BEGCLIP>",
    "<ENDCLIP>",
    "<CLIPF:{F}>",
    "<WSHUT:Calc>",
    "<CTLU>",
    "<ALTU>",
    "<SHFU>",
    "<WINU>",
    "<HTTP:http://www.example.com>",
    "<FTP:ftp.example.com>",
    "<PROMPTREP>",
    "<CHDIR:{D}>",
    "<DELFILE:{F}>",
    "<COPYFILE:{F};{D}/c.txt>",
    "<RENFILE:{F};b.txt>",
    "<SPEED:00.50>",
    "<MACRUN:Other>",
    "<NWCPS:<NAME:joe><PASS:sec>F:\\\\srv\\share>",
    "<NWDPFS:G:>",
    "<TBOX:<HEAD:Title>Body text\r\nline two>",
    "<AVIE:{F}>",
    "<CDPLAY>",
    "<CDSTOP>",
    "<CDPAUSE>",
    "<CDNEXT>",
    "<CDPREV>",
    "<CDGOTO:05>",
    "<CDSTEP:010>",
    "<CDBACK:005>",
    "<CDEJECT>",
    "<CDCLOSE>",
    "<EXPLORE:{D}>",
    "<CASCDESK>",
    "<TILHDESK>",
    "<MINIDESK>",
    "<RESTDESK>",
    "<CLIPTYPEI>",
    "<DEFPRT:HP LaserJet>",
    "<SCREEN:003>",
    "<LOGOFF>",
    "<REBOOT>",
    "<SHUTDOWN>",
    "<POWEROFF>",
    "<SSOFF>",
    "<KEYSPD:10>",
    "<KEYDEL:2>",
    "<WALLP:0010,0020{F}>",
    "<WBSIZE:03>",
    "<NWTS:<NAME:u><PASS:p>H:\\\\s\\t>",
    "<CLIPB:{F}>",
    "<AUDON>",
    "<AUDRIGHT>",
    "<AUDMUTE>",
    "<TREBDOWN>",
    "<BASSDOWN>",
    "<MIDIUP>",
    "<MIDILEFT>",
    "<MIDIMUTE>",
    "<WAITWIN:005:Notepad>",
    "<DIAL:<NAME:me><PASS:pw>MyISP>",
    "<MACDEL:x>",
    "<MACACT:y>",
    "<MACDEACT:z>",
    "<MKDIR:{D}/new>",
    "<WAITWLF:001:x>",
    "<WAITPROG:002:calc.exe>",
    "<WAITKEY:003:05>",
    "<WAITTXTY:004:hello>",
    "<WAITLM:005>",
    "<WAITRM:006>",
    "<WAITMM:007>",
    "<EXPFV>",
    "<RUNFF>",
    "<UNDOCK>",
    "<SUSPEND>",
    "<WAITPB>",
    "<WAITTIME:00000125>",
    "<EMAIL:RYR1TO|bob@y.org;Ann|ann@x.org;\x01"
    "CCCy|cy@z.org;\x01"
    "S1Body\r\nline\x01"
    "Subj\x01"
    "A2{F};\x01"
    ">",
    // Typed entries, the one the dialog shows and those it keeps, before the list's.
    "<EMAIL:RNR1TO|bob@y.org;Gone|gone@y.org;|dan@w.org;Ann|ann@x.org;Cy|cy@z.org;\x01"
    "CCCy|cy@z.org;\x01"
    "S1Body\r\nline\x01"
    "Subj\x01"
    "A2{F};\x01"
    ">",
    "<ETEXT:{E}>",
    "<CLIPST:{D}/save.txt>",
    "<CLIPAT::PROMPT:>",
    "<CLIPSG:{D}/g.bmp>",
    "<TDELAY:07>",
};

inline std::string Filled(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

}  // namespace tessaro::testing
