#pragma once

#include <QFont>

namespace morvane {

// Qt lays out some texts in the application font while it builds a control
// (a line edit's text), before the control's own font applies. While one of these lives, the application font is the
// control's, so that layout loads no font the program never draws with.
class ConstructionFont {
public:
    explicit ConstructionFont(const QFont &font);
    ~ConstructionFont();
    ConstructionFont(const ConstructionFont &) = delete;
    ConstructionFont &operator=(const ConstructionFont &) = delete;

private:
    QFont saved_;
};

} // namespace morvane
