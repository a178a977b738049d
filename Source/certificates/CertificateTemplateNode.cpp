/*
 * Frees a node's whole subtree, since each deleted child deletes its own.
 */
#include "certificates/CertificateTemplateNode.h"

CertificateTemplateNode::~CertificateTemplateNode()
{
    qDeleteAll(children);
}
