/*
 * Checks an XML document with libxml2 against a schema parsed once and kept: each call parses the
 * bytes, validates the tree and returns the messages its callback gathered, joined in one string.
 */
#include "remittances/esquema_sepa.h"

#include <QString>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

namespace velmora::prueba {

std::string errores_xsd(const QByteArray& xml)
{
    // Loaded on the first call and kept for the life of the process. A failed load is kept as null
    // too, so later calls report it without trying again.
    static xmlSchemaPtr esquema = [] {
        const QByteArray ruta = QStringLiteral(VELMORA_ORACLES_DIR "/pain.008.001.02.xsd").toLocal8Bit();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(ruta.constData());
        xmlSchemaPtr s = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        return s;
    }();
    if (!esquema) return "schema not loaded";
    xmlDocPtr doc = xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "remesa.xml", nullptr,
                                  XML_PARSE_NONET);
    if (!doc) return "not well-formed";
    std::string errores;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
    // libxml2 takes a plain function pointer, so the lambda captures nothing and reaches errores
    // through ctx.
    xmlSchemaSetValidStructuredErrors(
        v, [](void* ctx, xmlErrorPtr e) { *static_cast<std::string*>(ctx) += std::string(e->message); }, &errores);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // A failure that left no message must not return "", which means valid.
    if (r != 0 && errores.empty()) errores = "invalid";
    return errores;
}

} // namespace velmora::prueba
