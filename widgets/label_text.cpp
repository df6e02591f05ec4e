#include "widgets/label_text.h"

namespace tessaro {

namespace {

// The length of the break at `i`: 2 for LF CR or CR LF, 1 for a lone LF or CR, 0 for none.
qsizetype BreakAt(const QString& text, qsizetype i) {
    const QChar c = text[i];
    if (c != '\n' && c != '\r') return 0;
    const QChar other = c == '\n' ? QChar('\r') : QChar('\n');
    return i + 1 < text.size() && text[i + 1] == other ? 2 : 1;
}

// Calls plain(text) for runs of ordinary characters, mnemonic(ch) for the marked letter
// and lineBreak() for each break.
template <typename Plain, typename Mnemonic, typename Break>
void WalkCaption(const QString& caption, Plain plain, Mnemonic mnemonic, Break lineBreak) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            const QChar next = caption[++i];
            if (next == '&')
                plain(QString(next));
            else if (next == '\n' || next == '\r')
                --i;  // a mark before a break marks nothing
            else
                mnemonic(next);
        } else if (const qsizetype length = BreakAt(caption, i)) {
            i += length - 1;
            lineBreak();
        } else if (c != '&') {
            plain(QString(c));
        }
    }
}

}  // namespace

QString CaptionShown(const QString& caption) {
    QString out;
    WalkCaption(
        caption, [&](const QString& s) { out += s; }, [&](QChar c) { out += c; }, [&] { out += '\n'; });
    return out;
}

QString BreaksShown(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = BreakAt(text, i);
        out += length ? QChar('\n') : text[i];
        if (length) i += length - 1;
    }
    return out;
}

QString CaptionUnderlined(const QString& caption) {
    QString out;
    WalkCaption(
        caption, [&](const QString& s) { out += s.toHtmlEscaped(); },
        [&](QChar c) { out += "<u>" + QString(c).toHtmlEscaped() + "</u>"; }, [&] { out += "<br>"; });
    return out;
}

}  // namespace tessaro
