#pragma once

#include <QList>
#include <QString>

// One node of a certificate template: a field (a marker the fillers give a value), a block (a
// marker pair whose content is its children) or the trailing text that ends every level (empty
// name). A node owns its children.
struct CertificateTemplateNode
{
    CertificateTemplateNode() = default;
    ~CertificateTemplateNode();
    CertificateTemplateNode(const CertificateTemplateNode&) = delete;
    CertificateTemplateNode& operator=(const CertificateTemplateNode&) = delete;

    QString name;       // the marker's name; a block's without "_START"
    QString textBefore; // template text between the previous marker of this level and this one
    QString value;      // the filled-in HTML; empty after parsing
    QList<CertificateTemplateNode*> children;
};
