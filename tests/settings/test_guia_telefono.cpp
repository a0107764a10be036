// Telephone directory: search, save, change and delete, and the screen's grid.
#include "data/paleta.h"
#include "settings/ficha_guia_telefono.h"
#include "settings/pantallas_ajustes.h"
#include "settings/referencias_datos.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include "core/lista.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Guia : public PantallasAjustes {
protected:
    // Returns the id of the new entry, or 0 when the name is already taken.
    qint64 entrada(const QString& nombre, const QString& poblacion, const QString& dni = {}, const QString& email = {})
    {
        EntradaGuia e;
        e.nombre = nombre;
        e.poblacion = poblacion;
        e.dni = dni;
        e.email = email;
        return anadir_entrada_guia(e);
    }
    static QStringList nombres(const QVector<EntradaGuia>& v)
    {
        QStringList r;
        for (const auto& e : v) r << e.nombre;
        return r;
    }
};

TEST_F(Guia, LaBusquedaEncuentraEnCualquierPosicionSinMayusculasYComodinesComoCaracteres)
{
    entrada("Fontanería Pérez", "Málaga", "X1", "pérez@correo.es");
    entrada("Cerrajero 24h", "Marbella", "Y2", "cerraje_ro@correo.es");
    entrada("100% Limpio", "O'Grove", "", "limpio@correo.es");
    entrada("Taller D'Arcy", "Málaga");
    entrada("Eva\u2028Luna", "R\t20"); // found by the blank its list shows
    // Each case gives a column, a text to look for in it and the names expected. "%" finds just
    // "100% Limpio", though as a wildcard it would match all five entries; quotes are plain
    // characters too.
    const std::vector<std::tuple<const char*, const char*, QStringList>> casos = {
        {"Nombre", "eva luna", {"Eva\u2028Luna"}},
        {"Poblacion", "R 20", {"Eva\u2028Luna"}},
        {"Nombre", "PÉREZ", {"Fontanería Pérez"}},
        {"Poblacion", "mála", {"Fontanería Pérez", "Taller D'Arcy"}},
        {"Nombre", "%", {"100% Limpio"}},
        {"Email", "a_e", {}}, // would match "aje" as a wildcard
        {"Email", "je_r", {"Cerrajero 24h"}},
        {"Poblacion", "o'g", {"100% Limpio"}},
        {"Nombre", "' or '1'='1", {}},
        {"DNI", "y", {"Cerrajero 24h"}},
    };
    for (const auto& [columna, texto, esperado] : casos)
        EXPECT_EQ(nombres(listar_guia(columna, texto)), esperado) << columna << " " << texto;
    EXPECT_EQ(listar_guia().size(), 5);
    // A column name cannot be a bound value as the searched text can, so one that is not a column
    // is refused with an exception.
    EXPECT_THROW(listar_guia("nombre; drop table guia_telefono", "x"), ErrorBD);
}

TEST_F(Guia, UnNombreSoloEsUnicoAlGuardarse)
{
    const qint64 a = entrada("Notaría", "Ronda");
    EXPECT_GT(a, 0);
    EXPECT_EQ(entrada("NOTARÍA", "Ronda"), 0);
    const qint64 b = entrada("Gestoría", "Ronda");
    EntradaGuia e = *leer_entrada_guia(b);
    // The check for a taken name belongs to adding. Changing b to "Notaría" succeeds although a
    // already has that name, so two entries may share one.
    e.nombre = "Notaría"; // a change is not tested
    EXPECT_TRUE(modificar_entrada_guia(b, e));
    EXPECT_TRUE(borrar_entrada_guia(a));
    // Deleting or changing an id that is gone returns false and does not throw.
    EXPECT_FALSE(borrar_entrada_guia(a));
    EXPECT_FALSE(modificar_entrada_guia(a, e));
}

// A name of blanks is refused as an empty one is: nothing stored, no message, the
// focus in the name box.
TEST_F(Guia, UnNombreDeBlancosNoSeGuardaComoUnoVacio)
{
    Ficha_Guia_Telefono& f = pantalla<Ficha_Guia_Telefono>();
    f.show();
    for (const QString& nombre : {QString(), QStringLiteral("     "), QStringLiteral("\u00a0 \u3000")}) {
        SCOPED_TRACE(nombre.toStdString());
        f.Text_Datos[0]->setText(nombre);
        // The phone is filled in and given the focus, so the refusal is due to the name alone and
        // the focus is seen to move from one box to another.
        f.Text_Datos[6]->setText("952 000 000");
        f.Text_Datos[6]->setFocus();
        pulsar(f.Command_Guardar);
        EXPECT_EQ(mensajes.textos(), QStringList{});
        EXPECT_EQ(abrir_consulta("select count(*) from guia_telefono").valor(0, 0).toInt(), 0);
        EXPECT_EQ(f.focusWidget(), f.Text_Datos[0]);
    }
    f.Text_Datos[0]->setText("Farmacia");
    pulsar(f.Command_Guardar);
    EXPECT_EQ(mensajes.textos(), QStringList{"Los datos han sido almacenados."});
    EXPECT_EQ(abrir_consulta("select count(*) from guia_telefono").valor(0, 0).toInt(), 1);

    // "Modificar" on the stored entry refuses the same names, and writes nothing.
    pulsar(f.Command_Todos);
    ASSERT_EQ(f.grid_guia->filas(), 1);
    pulsar_celda(f.grid_guia, 0);
    ASSERT_FALSE(f.Command_Modificar->isHidden());
    mensajes.vistos.clear();
    for (const QString& nombre : {QString(), QStringLiteral("     "), QStringLiteral("\u00a0 \u3000")}) {
        SCOPED_TRACE("Modificar " + nombre.toStdString());
        f.Text_Datos[0]->setText(nombre);
        // A phone other than the stored one: were the refused change written even in part, "952
        // 000 000" would be gone.
        f.Text_Datos[6]->setText("952 111 111");
        f.Text_Datos[6]->setFocus();
        pulsar(f.Command_Modificar);
        EXPECT_EQ(mensajes.textos(), QStringList{});
        EXPECT_EQ(abrir_consulta("select nombre, telefono from guia_telefono").valor(0, 0).toString(), "Farmacia");
        EXPECT_EQ(abrir_consulta("select nombre, telefono from guia_telefono").valor(0, 1).toString(), "952 000 000");
        EXPECT_EQ(f.focusWidget(), f.Text_Datos[0]);
    }
}

TEST_F(Guia, LaPantallaListaEditaYBorraLaEntradaPulsada)
{
    entrada("Uno", "A");
    entrada("Dos", "B");
    const qint64 tres = entrada("Tres", "C", "Z9");
    // The palette is set before the screen is made, because the colour expected for the second row
    // is read from g_paleta.
    establecer_paleta();
    Ficha_Guia_Telefono& f = pantalla<Ficha_Guia_Telefono>();
    f.show();
    ASSERT_EQ(f.grid_guia->filas(), 3);
    EXPECT_EQ(f.grid_guia->texto(2, 1), "Tres");
    EXPECT_EQ(f.grid_guia->columnWidth(0), 0);
    EXPECT_EQ(f.grid_guia->modelo()->data(f.grid_guia->modelo()->index(1, 1), Qt::BackgroundRole).value<QColor>(),
              color_de(g_paleta.color_resalte));
    EXPECT_FALSE(f.Command_Guardar->isHidden());
    EXPECT_TRUE(f.Command_Modificar->isHidden());

    f.Text_Datos[0]->setText("Tres");
    f.Text_Datos[4]->setText("29001");
    pulsar(f.Command_Guardar);
    EXPECT_EQ(mensajes.ultimo().texto,
              "El nombre ya existe, deberá indicar otro nombre para poder almacenar los datos.");

    pulsar_celda(f.grid_guia, 2);
    EXPECT_EQ(f.id_guia, QString::number(tres));
    EXPECT_EQ(f.Text_Datos[5]->text(), "Z9");
    EXPECT_TRUE(f.Text_Datos[4]->text().isEmpty()); // nothing kept from before
    EXPECT_TRUE(f.Command_Guardar->isHidden());
    f.Text_Datos_11->setPlainText("línea 1\nlínea 2");
    pulsar(f.Command_Modificar);
    EXPECT_EQ(leer_entrada_guia(tres)->notas, "línea 1\nlínea 2");
    // After the deletion id_guia still holds the deleted entry, so Modificar tries to write it and
    // answers that the record cannot be found.
    pulsar(f.Command_Eliminar);
    pulsar(f.Command_Modificar);
    EXPECT_EQ(mensajes.textos().mid(1),
              QStringList({"Los datos se han modificado correctamente.", "¿Está seguro que desea eliminar el registro?",
                           "Los datos se han eliminado correctamente",
                           "No se ha podido encontrar el registro, vuelva a seleccionarlo"}));
    EXPECT_EQ(f.grid_guia->filas(), 3); // not refilled until asked

    ASSERT_TRUE(f.Text_Buscar->text().isEmpty());
    // Choosing a column in this box is what starts the search, so the text has to be there first;
    // with none, a message is all that comes.
    escoger(f.Combo_Buscar, "Nombre");
    EXPECT_EQ(mensajes.ultimo().texto, "Tiene que indicar un criterio de búsqueda.");
    f.Text_Buscar->setText("zzz");
    escoger(f.Combo_Buscar, "Nombre");
    EXPECT_EQ(f.grid_guia->filas(), 1); // header and one empty row
    // The empty row stands for no entry: clicking it leaves id_guia at its earlier value instead
    // of clearing it.
    pulsar_celda(f.grid_guia, 0);
    EXPECT_EQ(f.id_guia, QString::number(tres));
    pulsar(f.Command_Todos);
    EXPECT_EQ(f.grid_guia->filas(), 2);
}

// What the user did not edit goes back as it was read: a value longer than any box,
// one whose separator or NUL the box shows as a blank. Every box of the entry holds
// the value but one, typed over, "Modificar".
TEST_F(Guia, ModificarOtroCampoDejaCadaCajaComoSeLeyo)
{
    // The position in this array is also the index of the box in Text_Datos, so i stands for both
    // the field and its box. The order must follow the screen: 4 is the postal code, 5 the dni.
    QString EntradaGuia::*const campos[11] = {
        &EntradaGuia::nombre,        &EntradaGuia::direccion, &EntradaGuia::poblacion, &EntradaGuia::provincia,
        &EntradaGuia::codigo_postal, &EntradaGuia::dni,       &EntradaGuia::telefono,  &EntradaGuia::fax,
        &EntradaGuia::movil,         &EntradaGuia::email,     &EntradaGuia::web};
    establecer_paleta();
    int n = 0;
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Box 8 is the mobile, a field with no rule of its own here; box 0 is the name, which may
        // not be blank or, when added, repeated.
        for (const int tecleada : {8, 0}) {
            EntradaGuia e;
            for (int i = 0; i < 11; ++i) e.*campos[i] = valor;
            // The count makes each name unique. A repeated one would be refused with id 0, and the
            // ASSERT below would stop the test.
            e.nombre = QStringLiteral("Entrada %1 ").arg(++n) + valor;
            e.notas = valor; // the multi-line box
            const qint64 id = anadir_entrada_guia(e);
            ASSERT_GT(id, 0);
            Ficha_Guia_Telefono& f = pantalla<Ficha_Guia_Telefono>();
            f.show();
            // The row is looked for by id, since the grid may show a name in another form than the
            // stored one. If the id is not listed, the loop stops at the number of rows.
            int fila = 0;
            while (fila < f.grid_guia->filas() && f.grid_guia->id(fila) != id) ++fila;
            ASSERT_TRUE(pulsar_celda(f.grid_guia, fila));
            ASSERT_EQ(f.id_guia, QString::number(id));
            ASSERT_TRUE(reescribir(f.Text_Datos[tecleada], QStringLiteral("Otro %1").arg(n)));
            mensajes.vistos.clear();
            ASSERT_TRUE(pulsar(f.Command_Modificar));
            EXPECT_EQ(mensajes.textos(), QStringList{"Los datos se han modificado correctamente."});
            // The screen is deleted so that the next round starts with a new one; f must not be
            // used after this.
            delete &f;
            const std::optional<EntradaGuia> leida = leer_entrada_guia(id);
            ASSERT_TRUE(leida);
            // The field typed over must hold the new text and the other ten the exact stored
            // value, even where their boxes showed it in another form.
            for (int i = 0; i < 11; ++i)
                EXPECT_EQ((*leida).*campos[i], i == tecleada ? QStringLiteral("Otro %1").arg(n) : e.*campos[i]) << i;
            EXPECT_EQ(leida->notas, valor);
        }
    }
}

} // namespace
