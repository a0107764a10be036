// A failed comparison of texts shows the texts (tests/support/imprimir_qt.h, which every
// file of the suite takes in before its own includes), not their bytes.

#include <QString>
#include <gtest/gtest.h>

TEST(Impresion, UnTextoSeMuestraComoTexto) { EXPECT_EQ(::testing::PrintToString(QStringLiteral("Peña")), "\"Peña\""); }
