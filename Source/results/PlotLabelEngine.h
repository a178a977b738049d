#pragma once

#include <qwt_text.h>
#include <qwt_text_engine.h>

class QFont;
class QString;

// The text engine of the graphs' scale labels and axis titles: it lays out and draws a text as
// Qwt's plain text engine does, and keeps what it measured. Qwt measures a scale's labels anew
// every time the scale changes, and an axis title's height at every layout, and asks for a label's
// margins at every look at its size; a graph shows the same few texts over and over. A size is
// kept for the font, the resolution the font is measured at and the text (a height for a given
// width also for that width); margins for the font and its resolution. Kept per thread, for the
// life of the program, at most a few thousand sizes.
//
// Texts take this engine when they are made with its format (text()); Qwt never picks it for a
// text of automatic format.
class PlotLabelEngine : public QwtPlainTextEngine
{
public:
    // The format of the texts this engine lays out; the engine is installed on the first call.
    static QwtText::TextFormat format();
    // A text laid out and drawn by this engine.
    static QwtText text(const QString& text);

    QSizeF textSize(const QFont& font, int flags, const QString& text) const override;
    double heightForWidth(const QFont& font, int flags, const QString& text, double width) const override;
    void textMargins(const QFont& font, const QString& text, double& left, double& right, double& top,
                     double& bottom) const override;
    // Never chosen for a text of automatic format.
    bool mightRender(const QString& text) const override;
};
