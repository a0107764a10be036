/*
 * Seeds one linked set of rows before each test and keeps their ids in protected fields, so that
 * the rental can refer to the property and client inserted ahead of it. Tests then call
 * nuevo_contrato to join those ids to a template of their choice.
 */
#pragma once
// Fixture of the contracts suite: a property with its owner, a client renting it, the
// agency and a template using some markers.

#include "contracts/contratos_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

namespace velmora::prueba {

class EntornoContratos : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The braces in the surname are RTF group characters, so they show whether a merge escapes
        // values. The owner's phone and the reservation price are left out on purpose for tests
        // that need Null columns.
        casa = nueva_casa({{"referencia", "R-12"},
                           {"direccion_casa", "Calle Luna 5"},
                           {"nombre", "Ana"},
                           {"apellidos", "Peña {Ruiz}"},
                           {"dni", "1111A"},
                           {"precio", 333.0},
                           {"comision", 7.0},
                           {"fianza", 666.0}});
        cliente = nuevo_cliente("Luis", "Gómez", {{"telefono", "600 11 22"}, {"DNI", "2222B"}});
        alquiler = nueva_reserva(QStringLiteral("alquilados"), casa, cliente, QDate(2021, 3, 5), QDate(2022, 3, 4));
        conexion().insertar(QStringLiteral("configuracion_general"), {{"nombre", "Inmobiliaria Sol"}, {"nif", "B-29"}});
        qint64 id = 0;
        crear_plantilla(QStringLiteral("Vivienda Anual"), plantilla_rtf(), &id);
        plantilla = id;
    }

    static QString plantilla_rtf()
    {
        return QStringLiteral(
            "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}}"
            "\\pard\\qc {\\b CONTRATO}\\par\r\n"
            "\\pard\\qj {Propietario: &&&Nombre_Propietario&&& con DNI &&&DNI_Propietario&&&}\\par\r\n"
            "\\pard {Inquilino: &&&Nombre_Cliente&&&, desde &&&Fecha_Inicio_Alquiler&&&}\\par\r\n"
            "\\pard {Renta: &&&Precio_Alquiler_Casa&&& euros. &&&Nombre_Intermediario&&&}\r\n}");
    }

    qint64 nuevo_contrato(qint64 id_plantilla, qint64 id_casa_contrato = -1)
    {
        Contrato c;
        // A negative id, such as the default, stands for the fixture's property. The client and
        // the rental stay the fixture's even when another property is given.
        c.id_casa = id_casa_contrato < 0 ? casa : id_casa_contrato;
        c.id_cliente = cliente;
        c.id_alquiler = alquiler;
        c.id_contrato = id_plantilla;
        return guardar_contrato(c);
    }

    qint64 casa = 0, cliente = 0, alquiler = 0, plantilla = 0;
};

} // namespace velmora::prueba
