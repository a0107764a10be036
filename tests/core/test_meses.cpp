// Month names both ways, meses.ini and the list fillers.

#include "core/ini.h"
#include "core/meses.h"
#include "core/traspasos_comunes.h"
#include "support/entorno.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QListWidget>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Meses : public EntornoPrueba {};

QStringList entradas(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
    return r;
}

TEST_F(Meses, MesesIniLlevaLosNombresDelSistemaEnEspanol)
{
    escribir_meses_ini();
    const QString fichero = ruta(QStringLiteral("meses.ini"));
    EXPECT_EQ(leer_ini("Configuracion_Meses", "Enero", fichero, "?"), "enero");
    EXPECT_EQ(leer_ini("Configuracion_Meses", "Septiembre", fichero, "?"), "septiembre");
    EXPECT_EQ(nombre_mes_idioma(QStringLiteral("Diciembre")), "diciembre");
    const QByteArray texto = leer_fichero(QStringLiteral("meses.ini"));
    EXPECT_TRUE(texto.startsWith("[Configuracion_Meses]\nEnero=enero\nFebrero=febrero\n"));
    EXPECT_TRUE(texto.endsWith("Diciembre=diciembre\n"));
    escribir_meses_ini(); // rewritten at every start, still twelve keys
    EXPECT_EQ(leer_fichero(QStringLiteral("meses.ini")), texto);
}

TEST_F(Meses, SacarNumeroMesEnCualquierMayuscula)
{
    escribir_meses_ini();
    const std::vector<std::pair<const char*, const char*>> casos = {{"MARZO", "3"},      {"marzo", "3"},
                                                                    {"Marzo", "3"},      {"Enero", "1"},
                                                                    {"diciembre", "12"}, {"SePtIeMbRe", "9"}};
    for (const auto& [nombre, numero] : casos)
        EXPECT_EQ(sacar_numero_mes(QString::fromUtf8(nombre)), QString::fromUtf8(numero)) << nombre;
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(sacar_numero_mes(nombre_mes(m)), QString::number(m));
}

TEST_F(Meses, LoQueNoEsUnMesDevuelveElValorAnterior)
{
    escribir_meses_ini();
    g_comun.mes_convertido = QStringLiteral("5");
    for (const char* t : {"Todos", "", " marzo", "Mar", "13"}) {
        EXPECT_EQ(sacar_numero_mes(QString::fromUtf8(t)), "5") << t;
        EXPECT_EQ(g_comun.mes_convertido, "5");
    }
}

TEST_F(Meses, SinMesesIniSeReconoceElNombreEspanol)
{
    ASSERT_FALSE(QFile::exists(ruta(QStringLiteral("meses.ini"))));
    EXPECT_EQ(sacar_numero_mes(QStringLiteral("diciembre")), "12");
    EXPECT_EQ(nombre_mes_idioma(QStringLiteral("Mayo")), "Mayo");
}

TEST_F(Meses, SacarNombreMesSoloConDosCifras)
{
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("07")), "Julio");
    EXPECT_EQ(g_comun.mes_convertido, "Julio");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("7")), "Julio"); // previous value
    EXPECT_EQ(sacar_nombre_mes(QString::number(11)), "Noviembre");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("01")), "Enero");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("12")), "Diciembre");
    EXPECT_EQ(sacar_nombre_mes(QStringLiteral("13")), "Diciembre");
    EXPECT_EQ(sacar_nombre_mes(QString()), "Diciembre");
}

TEST_F(Meses, MesActualConMayusculaYReconocido)
{
    escribir_meses_ini();
    const QString mes = mes_actual();
    EXPECT_EQ(mes, nombre_mes(QDate::currentDate().month()));
    EXPECT_TRUE(mes[0].isUpper());
    EXPECT_EQ(sacar_numero_mes(mes), QString::number(QDate::currentDate().month()));
}

TEST_F(Meses, ListasDeMeses)
{
    QComboBox combo;
    combo.addItems({"x", "y"});
    rellenar_lista_meses_todos(&combo);
    ASSERT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.itemText(0), "Todos");
    EXPECT_EQ(combo.itemText(1), "Enero");
    EXPECT_EQ(combo.itemText(12), "Diciembre");
    // The filler chooses nothing: the screen does that afterwards.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());

    rellenar_lista_meses(&combo);
    EXPECT_EQ(entradas(combo), nombres_meses());

    QListWidget lista;
    lista.addItem(QStringLiteral("z"));
    rellenar_lista_meses_todos(&lista);
    ASSERT_EQ(lista.count(), 13);
    EXPECT_EQ(lista.item(0)->text(), "Todos");
    rellenar_lista_meses(&lista);
    ASSERT_EQ(lista.count(), 12);
    EXPECT_EQ(lista.item(8)->text(), "Septiembre");
    EXPECT_EQ(lista.currentRow(), -1);

    QComboBox anios;
    rellenar_lista_anios(&anios);
    EXPECT_EQ(anios.currentIndex(), -1);
    rellenar_lista_fuentes(&anios);
    EXPECT_EQ(anios.currentIndex(), -1);
}

TEST_F(Meses, AniosHastaElAnioQueViene)
{
    QComboBox combo;
    const int siguiente = QDate::currentDate().year() + 1;
    rellenar_lista_anios(&combo);
    EXPECT_EQ(combo.itemText(0), "2019");
    EXPECT_EQ(combo.itemText(combo.count() - 1), QString::number(siguiente));
    EXPECT_EQ(combo.count(), siguiente - 2019 + 1);
    rellenar_lista_anios(&combo, 2023);
    EXPECT_EQ(combo.itemText(0), "2023");
    EXPECT_EQ(combo.count(), siguiente - 2023 + 1);
}

TEST_F(Meses, FuentesYTamanos)
{
    QComboBox combo;
    rellenar_lista_fuentes(&combo);
    EXPECT_EQ(entradas(combo),
              QStringList({"Times New Roman", "Segoe UI", "Arial", "Courier", "Courier New", "Tahoma"}));
    rellenar_lista_tamanos(&combo);
    EXPECT_EQ(entradas(combo), QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24"}));
}

} // namespace
