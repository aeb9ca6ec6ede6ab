#pragma once

class QCoreApplication;

// Every text of the program is Simplified Chinese, whatever the desktop's
// language, and so are the texts it shows from below: the error descriptions
// of Qt's TCP socket and serial port, the standard buttons of its message
// boxes, and the C library's error texts that Qt passes on ("Input/output
// error" of a serial adapter pulled out). Call once, after the application
// object exists.
//
// Qt's catalogs come from Debian's qt6-translations-l10n; without it those
// texts stay in English. The C library's texts follow the LANGUAGE list in
// every locale but the plain C one, where they stay in English too.
void useChineseSystemTexts(QCoreApplication& application);
