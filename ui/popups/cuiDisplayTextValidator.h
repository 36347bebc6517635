#pragma once

#include <QValidator>
#include <cstddef>

// Holds the display-text editor's line to the bytes its field keeps: an edit that would make
// more display bytes than the width is refused whole. An escape being typed ("%" and a first
// digit before the caret) counts as the one byte it becomes.
class cuiDisplayTextValidator : public QValidator {
public:
    cuiDisplayTextValidator(std::size_t width, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    std::size_t width_;
};
