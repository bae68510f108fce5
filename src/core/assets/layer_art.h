#pragma once

// Between the layer cache and the art it draws: art drawn while a layer is drawn is held by the
// layer's pixels, so it need not stay decoded beside it.
namespace tamvi {

// True while a LayerCache draws its layer.
bool drawingLayer();

// Lets the art drawn into the layer just drawn go of its decoded pixels, which the layer holds;
// its size stays known, and its copies at drawn sizes stay. Art decoded again twice after that
// keeps its pixels: something also draws it without a copy.
void releaseLayerArt();

}  // namespace tamvi
