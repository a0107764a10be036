// The property card's deletion: the question, the reference typed again, the
// cascade and its messages.

#include "properties/borrado_casas_datos.h"
#include "properties/casas_acciones.h"

#include "core/controles.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"

#include <QLineEdit>
#include <QWidget>

namespace velmora {

namespace {

// The reference as the card shows it (an unsaved edit included); the stored one
// when the card's box cannot be found.
QString referencia_en_ficha(qint64 id_casa, QWidget* padre)
{
    // Both spellings of the box name are tried in order and the first one found wins. A box that
    // is found but empty gives an empty text; it does not fall through to the stored reference.
    if (padre)
        for (const char* nombre : {"Text_Vivienda_13", "Text_Vivienda(13)"})
            if (auto* caja = padre->findChild<QLineEdit*>(QLatin1String(nombre))) return caja->text();
    // Reached with no parent or no such box. A missing row gives an empty text, which the caller
    // can't accept as a match because it refuses empty answers first.
    const Consulta q = abrir_consulta(QStringLiteral("select referencia from casas where id = ?"), {id_casa});
    return q.vacia() ? QString() : q.texto(QStringLiteral("referencia"));
}

} // namespace

// Goes through existence, question, typed reference and deletion, and leaves with false at the
// first step that fails. True is returned only after borrar_casa has reported a deletion.
bool borrar_casa_desde_ficha(qint64 id_casa, QWidget* padre)
{
    if (id_casa <= 0) {
        mensaje(QStringLiteral("No se ha encontrado el identificador del inmueble."), Botones::Aceptar, Icono::Critico);
        return false;
    }
    try {
        // Checked first so that nobody is asked to confirm the deletion of a property that is
        // already gone.
        if (!leer_casa_estado(id_casa)) {
            mensaje(QStringLiteral("El inmueble ya no existe: ha sido eliminado."), Botones::Aceptar, Icono::Critico);
            return false;
        }
        if (mensaje(QStringLiteral("¿Está seguro que desea eliminar el inmueble? Perderá toda la información "
                                   "relacionada: alquileres, reservas, pagos, inventarios, contratos, etc..."),
                    Botones::SiNo, Icono::Ninguno)
            != Respuesta::Si)
            return false;
        // The answer is compared exactly, case included: "ab12" does not confirm "AB12".
        const std::optional<QString> respuesta = dialogos().pedir_texto(padre, QStringLiteral("Referencia"),
                                                                        QStringLiteral("Escriba la referencia"),
                                                                        QString());
        // Cancel, or an empty answer, never confirms a deletion.
        if (!respuesta || respuesta->isEmpty() || *respuesta != referencia_en_ficha(id_casa, padre)) {
            mensaje(QStringLiteral("ATENCIÓN: El inmueble no ha sido eliminado. La referencia indicada no coincide "
                                   "con la ficha del inmueble"),
                    Botones::Aceptar, Icono::Critico);
            return false;
        }
        // False here means that the row vanished after the first check, while the dialogs were
        // open. The id is captured by value, so the job holds its own copy.
        if (!guardar_aparte([id_casa] { return borrar_casa(id_casa); })) {
            mensaje(QStringLiteral("El inmueble ya no existe: ha sido eliminado."), Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        // Catches failures of the earlier reads as well as of the deletion. The closing words hold
        // for both, since borrar_casa undoes its work when it throws.
        mostrar_error(e.descripcion() + QStringLiteral("\nEl inmueble no ha sido eliminado."));
        return false;
    }
    mensaje(QStringLiteral("El inmueble ha sido eliminado correctamente."), Botones::Aceptar, Icono::Informacion);
    return true;
}

} // namespace velmora
