// Rows kept as a reader read them (data/filas_leidas.h) read back as the cursor gave
// them: each value's kind, number and text, Nulls and columns past the row.

#include "data/base_datos.h"
#include "data/filas_leidas.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

// Fills a FilasLeidas from one query and checks that it answers as a Cursor over the same query
// does. A first cursor hands its rows to anadir until siguiente returns false; a second one then
// steps in lockstep with the kept rows while each accessor is compared column by column. The live
// cursor is the reference, so no converted value is written down here.
TEST(FilasLeidas, CadaValorSeLeeComoLoDioElCursor)
{
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("filas.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_close(db);
    ConexionBD c;
    c.abrir(ruta);
    // Integers, texts that look like them or not, reals, Null, a blob, a long text.
    const char* const valores[] = {"0",
                                   "-12",
                                   "345",
                                   "'007'",
                                   "'-0'",
                                   "'12'",
                                   "'12abc'",
                                   "' 5'",
                                   "2.0",
                                   "1.5",
                                   "-0.25",
                                   "null",
                                   "''",
                                   "'Cliente ñ'",
                                   "x'414243'",
                                   "9223372036854775807",
                                   "'99999999999999999999'",
                                   "1e300",
                                   "'Ñandú\nsegunda'"};
    QString sql = QStringLiteral("select ");
    // The entries are spliced in as SQL source, so the quotes inside them decide the kind: 345 is
    // an integer, '12' a text.
    for (size_t i = 0; i < std::size(valores); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QString::fromUtf8(valores[i]);
    // The second row is all Null, one for each literal, since union all needs equal column counts.
    // Each column thus goes from a value to Null between rows.
    sql += QStringLiteral(" union all select ");
    for (size_t i = 0; i < std::size(valores); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + QStringLiteral("null");
    FilasLeidas f;
    {
        Cursor cursor(c, sql);
        while (cursor.siguiente()) f.anadir(cursor);
    }
    ASSERT_EQ(f.filas(), 2);
    ASSERT_EQ(f.columnas(), int(std::size(valores)));
    Cursor cursor(c, sql);
    for (int fila = 0; fila < 2; ++fila) {
        ASSERT_TRUE(cursor.siguiente());
        ASSERT_TRUE(f.siguiente());
        for (int i = 0; i < f.columnas(); ++i) {
            SCOPED_TRACE(std::string(valores[i]) + (fila ? " (Null row)" : ""));
            EXPECT_EQ(f.es_nulo(i), cursor.es_nulo(i));
            EXPECT_EQ(f.es_real(i), cursor.es_real(i));
            // Accessors are called whatever the column's kind, so conversions are compared too,
            // such as entero on '12abc' or on 1.5.
            EXPECT_EQ(f.entero(i), cursor.entero(i));
            EXPECT_EQ(f.numero(i), cursor.numero(i));
            EXPECT_EQ(f.utf8(i).toByteArray(), cursor.utf8(i).toByteArray());
            EXPECT_EQ(f.texto(i), cursor.texto(i));
        }
    }
    EXPECT_FALSE(f.siguiente());
    EXPECT_TRUE(f.es_nulo(0)) << "past the last row";
}

} // namespace
