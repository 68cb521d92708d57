#pragma once
// Settings files with Topics, shared by the tests of the Topic list and of the Topic dialog.

#include <QByteArray>

// Topics 0 to 4, each with a section of its own; Spanish has one assignment.
inline const QByteArray kFiveTopics =
    "[TOPICS]\r\nDEFAULT=0\r\n0=General\r\n1=Spanish\r\n2=Art\r\n3=French\r\n4=Verbs\r\n"
    "[General]\r\nFRONTFONT=MS Sans Serif\r\nFRONTSIZE= 8.25\r\n"
    "BACKFONT=MS Sans Serif\r\nBACKSIZE= 8.25\r\n"
    "[Spanish]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 12\r\nBACKFONT=Times\r\nBACKSIZE= 10.5\r\n"
    "KEYS=13Ea\r\n"
    "[Art]\r\nFRONTFONT=Courier\r\nFRONTSIZE= 9\r\nBACKFONT=Courier\r\nBACKSIZE= 9\r\n"
    "[French]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 8\r\nBACKFONT=Arial\r\nBACKSIZE= 8\r\n"
    "[Verbs]\r\nFRONTFONT=Arial\r\nFRONTSIZE= 14\r\nBACKFONT=Arial\r\nBACKSIZE= 14\r\n";
