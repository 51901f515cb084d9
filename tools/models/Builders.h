// One function per device, filling a document with its nodes and materials.
#pragma once

#include "Devices.h"
#include "Document.h"

namespace models {

void buildQex(Document& doc);
void buildIvra(Document& doc);
void buildBrim(Document& doc);
void buildBrimPhone(Document& doc);
void buildPaven7(Document& doc);
void buildOzu(Document& doc);
void buildKesta(Document& doc);
void buildKelvara(Document& doc);
void buildKelvaraDigital(Document& doc);
void buildKelvaraPlus(Document& doc);
void buildIxo(Document& doc);

// Pictures of finishes that the content swaps onto the models' materials.
std::vector<PictureFile> paven7Pictures();
std::vector<PictureFile> kelvaraPictures();

} // namespace models
