#pragma once

class RefGraphLimitsChooserModel;

// What the limit chooser hands its choice to: the graph step editors take the chosen upper
// and lower reference graphs as their limit curves (RefGraphPoints parses the points).
class RefGraphLimitsReceiver
{
public:
    virtual ~RefGraphLimitsReceiver();
    // Called with a model whose upper and lower rows are both chosen.
    virtual void setReferenceGraphLimits(RefGraphLimitsChooserModel* model) = 0;
};
