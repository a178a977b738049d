<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="en">
<context>
    <name>AdultInfantComboBox</name>
    <message>
        <source>Adult</source>
        <extracomment>Age group of a simulated blood pressure</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infant</source>
        <extracomment>Age group of a simulated blood pressure</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppliedPartTable</name>
    <message>
        <source>Name</source>
        <comment>Name of applied part</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <comment>The type of patient connection (B,BF or CF)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No. of connections</source>
        <comment>The number of patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppliedPartsModel</name>
    <message>
        <source>This asset has %1 applied parts; the results of a test keep only the first %2. Not kept: %3.</source>
        <comment>User report when an asset&apos;s applied parts are stored with a result; %1 is their number, %2 the number kept, %3 the names of the parts left out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have specified more connections than are available.
Reduce the number of connections from %1 to 10.</source>
        <extracomment>The %%1 character will be replaced with the actual number of connections</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More than one applied part has the same name. Please ensure all applied parts have unique names.</source>
        <extracomment>Message box when the user applies applied parts of which two have the same name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Ap Module</source>
        <extracomment>Name of an applied part the user has just added</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Header of the applied parts table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Class</source>
        <extracomment>Header of the applied parts table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Num Connections</source>
        <extracomment>Header of the applied parts table</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AppliedPartsWidget</name>
    <message>
        <source>Applied Parts</source>
        <comment>Title of the applied parts editor</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connections</source>
        <comment>Group box around the diagram of the tester&apos;s connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <comment>Button that adds an applied part</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <comment>Button that removes the selected applied part</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <comment>Button that moves the selected applied part one row up</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <comment>Button that moves the selected applied part one row down</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetDetailsTab</name>
    <message>
        <source>Asset Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Name:</source>
        <comment>The name of the asset (or appliance)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial No.:</source>
        <comment>The asset serial number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <comment>The asset description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <comment>The manufacturer of the appliance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client:</source>
        <comment>The client associated with the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select client that asset belongs to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model:</source>
        <comment>The model of the appliance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site Name:</source>
        <comment>The name of the site where the asset is</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select site that asset belongs to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code:</source>
        <comment>The asset service code</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location Name:</source>
        <comment>The name of the location where the asset is</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select location that asset belongs to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Class:</source>
        <comment>The qquipment class of the asset (Class I, Class II)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select equipment class being used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Period</source>
        <comment>The title of the box encapsulating the test period of the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select how often to re-test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-test Period (months):</source>
        <comment>Re-test period of the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Test:</source>
        <comment>The date of the next test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date next test is due</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration of applied parts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP Configuration</source>
        <comment>Applied parts summary box title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration of applied parts</source>
        <comment>Tooltip: Informs user that this displays the configuration of applied parts</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <comment>Button to view applied parts tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id: %1</source>
        <comment>Warning: an asset or its equipment is missing from the database; %1 is the asset id</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset name required</source>
        <comment>Warning when an asset is applied without a name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An asset already exists with the same name and serial number. Please choose different values for these fields.</source>
        <comment>Message when an applied asset has the name and serial number of another asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Test Scheduled</source>
        <comment>Shown when there is no scheduled test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untested</source>
        <comment>Shown when there is no last test date because no test record exists</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetManager</name>
    <message>
        <source>The asset has been modified. Would you like to apply the changes?</source>
        <comment>Question when the selection moves away from an asset with unapplied changes</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will permanently remove the selected asset. Are you sure?</source>
        <comment>Question before one asset is deleted from the recycle bin for good</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will permanently remove the %1 selected assets. Are you sure?</source>
        <comment>Question before assets are deleted from the recycle bin for good; %1 is their number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the %1 selected assets to the recycle bin?</source>
        <comment>Question before more than one asset is moved to the recycle bin; %1 is their number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore the %1 selected assets from the recycle bin?</source>
        <comment>Question before more than one asset is restored from the recycle bin; %1 is their number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These assets are no longer in the database: another copy of the program has deleted them. They were not restored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These assets are no longer in the database: another copy of the program has deleted them. They were not moved to the recycle bin.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetSearch</name>
    <message>
        <source>Select one or more criteria to search by</source>
        <comment>Tooltip: Instructing user to select one or more criteria to search by</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Name:</source>
        <comment>The name of the asset (or appliance)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description:</source>
        <comment>The asset description</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client:</source>
        <comment>The name of the client</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site:</source>
        <comment>The name of the site</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location:</source>
        <comment>The name of the location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <comment>The asset manufacturer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model:</source>
        <comment>The asset model</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial No.:</source>
        <comment>The asset serial number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code:</source>
        <comment>The asset service code</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-test Date from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Status:</source>
        <comment>The overall pass/fail status of the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>button text to start searching assets</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetTableView</name>
    <message>
        <source>Status</source>
        <comment>Whether the asset has passed or failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <comment>The asset name (id)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <comment>A description of the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last Test</source>
        <comment>The date the last test was performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retest Date</source>
        <comment>The scheduled retest date</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client</source>
        <comment>The Client name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Site</source>
        <comment>The Site name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <comment>The asset&apos;s location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <comment>The equipment manufacturer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Model</source>
        <comment>Equipment model</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <comment>The Serial Number of the equipment</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Service Code</source>
        <comment>The Service Code of the equipment</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleted Location</source>
        <comment>The deleted location has the syntax client/site/location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <extracomment>Asset-list file: status of an asset whose latest test passed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <extracomment>Asset-list file: status of an asset whose latest test failed</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetTabs</name>
    <message>
        <source>Asset Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <comment>The text on the button that applies any changes made to the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>The text on the button that reverts any changes made to the asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Details</source>
        <comment>The asset details tab text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <comment>The asset test results tab text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Parts</source>
        <comment>The asset applied parts tab text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sequence</source>
        <comment>The asset test sequence tab text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This asset is no longer in the database: another copy of the program has deleted it. Your changes were not stored.</source>
        <comment>Message when an asset with unapplied changes was deleted by another copy of the program</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This asset has been moved to the recycle bin by another copy of the program. Your changes were not stored.</source>
        <comment>Message when an asset with unapplied changes was moved to the recycle bin by another copy of the program</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied parts shown for this asset are no longer in the database: another copy of the program has removed them. Your changes to the applied parts were not stored; the tab shows them as they are stored now.</source>
        <extracomment>Told when the applied parts of the asset shown were edited and applied after another copy of the program removed one of them</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence shown for this asset is no longer in the database: another copy of the program has deleted it. Your changes to it were not stored; the tab shows the asset&apos;s sequence as it is stored now.</source>
        <extracomment>Told when the test sequence of the asset shown was edited and applied after another copy of the program deleted it</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetTreeModel</name>
    <message>
        <source>A client already exists with the same name. Would you like to move the sites into this client?</source>
        <extracomment>Asked when a client is renamed to the name of another client</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A site already exists with the same name. Would you like to move the locations into this site?</source>
        <extracomment>Asked when a site is renamed to the name of another site of the same client</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A location already exists with the same name. Would you like to move the assets into this location?</source>
        <extracomment>Asked when a location is renamed to the name of another location of the same site</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The client &quot;%1&quot; is no longer in the database: another copy of the program has removed or merged it. Nothing was stored; the places are read again.</source>
        <extracomment>Told when a client the tree showed was renamed or merged after another copy of the program removed it; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The site &quot;%1&quot; is no longer in the database: another copy of the program has removed or merged it. Nothing was stored; the places are read again.</source>
        <extracomment>Told when a site the tree showed was renamed or merged after another copy of the program removed it; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The location &quot;%1&quot; is no longer in the database: another copy of the program has removed or merged it. Nothing was stored; the places are read again.</source>
        <extracomment>Told when a location the tree showed was renamed or merged after another copy of the program removed it; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AssetTreeView</name>
    <message>
        <source>Recycled</source>
        <comment>The recycled item is where the deleted assets go</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BulkAssetChange</name>
    <message>
        <source>Moving assets to the recycle bin ...</source>
        <comment>Title of the progress dialog of a move to the recycle bin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restoring assets ...</source>
        <comment>Title of the progress dialog of a restore from the recycle bin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting assets ...</source>
        <comment>Title of the progress dialog of a permanent delete from the recycle bin</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be opened to change the assets: %1</source>
        <extracomment>Error report shown when the database cannot be opened for a change of many assets; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 assets</source>
        <extracomment>Information line of the progress dialog of a change of many assets; %1 assets done of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>The move was aborted: nothing was moved to the recycle bin. The %1 selected assets are where they were.</source>
        <extracomment>Message after Abort stopped a move of many assets to the recycle bin; %1 is their number</extracomment>
        <translation>
            <numerusform>The move was aborted: nothing was moved to the recycle bin. The %1 selected asset is where it was.</numerusform>
            <numerusform>The move was aborted: nothing was moved to the recycle bin. The %1 selected assets are where they were.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The restore was aborted: nothing was restored. The %1 selected assets are still in the recycle bin.</source>
        <extracomment>Message after Abort stopped a restore of many assets from the recycle bin; %1 is their number</extracomment>
        <translation>
            <numerusform>The restore was aborted: nothing was restored. The %1 selected asset is still in the recycle bin.</numerusform>
            <numerusform>The restore was aborted: nothing was restored. The %1 selected assets are still in the recycle bin.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The delete was aborted: nothing was deleted. The %1 selected assets are still in the recycle bin.</source>
        <extracomment>Message after Abort stopped a permanent delete of many assets; %1 is their number</extracomment>
        <translation>
            <numerusform>The delete was aborted: nothing was deleted. The %1 selected asset is still in the recycle bin.</numerusform>
            <numerusform>The delete was aborted: nothing was deleted. The %1 selected assets are still in the recycle bin.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CertificateStartingTemplates</name>
    <message>
        <source>The certificate templates that come with the program could not be written to %1: %2. Until they are, no certificate can be made for %3. Make room on that disk (or let the folder be written), and the program writes them at its next start.</source>
        <extracomment>Told once at start-up when the certificate templates that come with the program could not be written; %1 the folder, %2 the reason the system gave, %3 the instrument families left without a template</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckForUpdates</name>
    <message>
        <source>Update available</source>
        <comment>Title of the question asked when the updater found a newer version</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An update for Orvalis was found, do you want to download and install it?</source>
        <comment>Question asked when the updater found a newer version</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <comment>Busy dialog while the updater looks for a newer version</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Corvane</name>
    <message>
        <source>Asset(s) Match Fail</source>
        <comment>Title of the message that no selected asset has results of the chosen instrument type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No asset(s) matching instrument type to export.</source>
        <comment>Message that no selected asset has results of the chosen instrument type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane upload...</source>
        <comment>Title of the summary after assets were exported to Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload complete on all asset(s)!</source>
        <comment>Summary: every asset was exported to Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload complete with failed asset(s)!</source>
        <comment>Summary: some assets were exported to Corvane, some failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload failed on all asset(s)!</source>
        <comment>Summary: no asset was exported to Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploading test to Kestra...</source>
        <comment>Progress while a test record is prepared for Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Button that stops the export of a test record to Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>temporary folder</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>domain</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user name</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>password</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>proxy settings</source>
        <comment>Named in the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane settings</source>
        <comment>Title of the message that a Corvane setting holds &quot;~&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These settings hold the character &quot;~&quot;, which cannot be passed to Kestra: %1. Please change them.</source>
        <comment>Message that Corvane settings hold &quot;~&quot;; %1 names them</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for Kestra...</source>
        <comment>Busy dialog while the Corvane companion program runs</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7::DX7DialogTestResults</name>
    <message>
        <source>Runtime Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments Changed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed the comments. Would you like to save these before printing the certificate?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7::DX7SerialDownloader</name>
    <message>
        <source>Runtime Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DX7 Download Results</source>
        <extracomment>Title of the progress window of a download from the defibrillator analyser
----------
Warning after a download that could not address all of the analyser&apos;s results; %1 is the number left</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown exception</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The analyser holds more results than a download can read: the first %1 were read, %2 stayed on the analyser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An exception was encountered when decoding a result block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The download was aborted by the user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download error: try %1</source>
        <extracomment>Title of the box after a result could not be downloaded; %1 is the attempt (1 to 3)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7AEDPulseTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Rate:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform rate generated by the Dextan DX7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Energy (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Voltage (Vp):</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Current (Ip):</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Min Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Max Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse Width (ms)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7CmdBase</name>
    <message>
        <source>Response from tester is too short</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7CmdResultData</name>
    <message>
        <source>Failed to construct a result object from the data stream.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No result info to fetch the result data with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result info from tester gives a segment too short for its CRC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Response from tester truncated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CRC check failed when loading data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7CmdResultInfo</name>
    <message>
        <source>Response from tester is too short: DX7CmdResultInfo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7DefibChargeTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Time (s):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Energy (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Voltage (Vp):</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Current (Ip):</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Min Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Max Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse Width (ms)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7DefibPulseTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Energy (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Voltage (Vp):</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Current (Ip):</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Min Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Max Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse Width (ms)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7DefibSynchTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardio Synch Time (ms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Rate:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Energy (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Voltage (Vp):</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Peak Current (Ip):</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Min Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Max Voltage (V)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse Width (ms)</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7GeneralObservationsTest</name>
    <message>
        <source>Test Result General Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7PacerImmunityTest</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform rate generated by the Dextan DX7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Rate: (pulses per minute):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7PacerPulseTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Rate: (pulses per minute)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Energy (mJ):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Pacer Pulse Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Peak Current (mA):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Min Voltage (mV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Max Voltage (mV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Width (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7PerformCmd</name>
    <message>
        <source>All OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Malformed request - incorrect command data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generic error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t start app - it is missing or corrupt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid address. Internal programming error)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Request failed: operating voltage is too low</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No response from tester. Is it connected and in Download mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when setting the RTC:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving FW version:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving calibration date:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving result data:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving result info:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving result count:

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %1 reported from tester when retrieving serial number:

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7PulseProfile</name>
    <message>
        <source>Sample Count zero when setting profile data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7RefractoryPeriodTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Rate: (pulses per minute)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ppm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulsed Refractory Period - PRP (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Sensed Refractory Period - SRP (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Width (ms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7Result</name>
    <message>
        <source>General Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform Simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Charge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Cardiac Sync Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Refractory Period</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Sensitivity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Immunity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>???</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PhysioControl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Philips / HP / Laerdal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schiller</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mindray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WelchAllyn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CU Medical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asystole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sawtooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverse Sawtooth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse (1/16 duty cycle)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Sinus Rhythm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST Depression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Myocardial Infarction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tall T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinus Arrhythmia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Beat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial Flutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial Fibrillation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paroxysmal Atrial Tachycardia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premature Junctional Contraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First Degree AV Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Degree AV Block Mobitz I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second Degree AV Block Mobitz II</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third Degree AV Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Bundle Branch Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Bundle Branch Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Anterior Hemiblock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premature Ventricular Contraction Intermittent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premature Ventricular Contraction Continuous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bigeminy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigeminy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Focal PVC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Flutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Fibrillation Coarse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Fibrillation Fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monomorphic Ventricular Tachycardia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polymorphic Ventricular Tachycardia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer (only)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial pacing, no sensing, so response to sensing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial Pacing, Atrial sensing, Inhibited by intrinsic P wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular pacing,  Ventricular sensing, Inhibited by intrisinc R wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual atrial &amp; ventricular pacing, Dual sensing, Inhibited by intrinsic P and R waves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R Wave Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer testing pulses for refractory period tests etc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC output (for calibration or verification)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7ResultDecoder</name>
    <message>
        <source>No raw data associated with this result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read a data Tag in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected data. Tag not recognised in </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Packed samples end before the last sample</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to read a data Tag in result criteria segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected data. Tag not recognised in result criteria segment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected data. result contained Charge Time DX7PacerPulseTest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected data. result contained Sync Time DX7PacerPulseTest</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7ResultFactory</name>
    <message>
        <source>Failed to read a data Tag when searching for the test type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7SegmentReader</name>
    <message>
        <source>StringFromVector: Not enough bytes left to provide the value requested.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WordFromVector: Not enough bytes left to provide the value requested.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FloatFromVector: Not enough bytes left to provide the value requested.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DateTimeFromVector: Not enough bytes left to provide the value requested.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SimWaveFormFromVector: Not enough bytes left to provide the value requested.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7SensitivityTest_UI</name>
    <message>
        <source>Test Pass / Fail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Signal Inverted:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Rate: (pulses per minute):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Sensitivity (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7SerialPort</name>
    <message>
        <source>Success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot configure COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write to COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read COM port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No response from instrument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the analyser was lost.</source>
        <extracomment>Error of the defibrillator analyser&apos;s link when the far end of the line hung up</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol Error %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Reported Error %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DX7WaveformSimulatorTest_UI</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform Peak Voltage (mV):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFileOpening</name>
    <message>
        <source>No file was chosen to download from.</source>
        <extracomment>Warning when a data file download starts without a file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; cannot be opened: %2.</source>
        <extracomment>Warning when a data file cannot be opened for a download; %1 is the file, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No database is open to store the data of the file.</source>
        <extracomment>Warning when a data file download starts while no database is open</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is an infusion analyser&apos;s data file (.kvdn), not a tester data file (.pnq). Choose %2 as the instrument type to download it. Nothing was stored.</source>
        <extracomment>The message when an infusion analyser&apos;s data file is chosen for a tester&apos;s download; %1 the file, %2 the instrument type that reads it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is a tester data file (.pnq) of a %2, not an infusion analyser&apos;s data file (.kvdn). Choose %3 or %4 as the instrument type to download it. Nothing was stored.</source>
        <extracomment>The message when a tester data file is chosen for the infusion analyser; %1 the file, %2 the tester its header names, %3 and %4 the instrument types whose download reads tester data files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is a tester data file (.pnq), not an infusion analyser&apos;s data file (.kvdn). Choose %2 or %3 as the instrument type to download it. Nothing was stored.</source>
        <extracomment>The message when a tester data file is chosen for the infusion analyser; %1 the file, %2 and %3 the instrument types whose download reads tester data files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; does not begin with the header that names its tester, so nothing in it can be filed under a tester: it is not a whole tester data file. Nothing was stored.</source>
        <extracomment>The message when a tester data file does not begin with the header that names its tester; %1 the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a tester data file (.pnq): %2 Nothing was stored.</source>
        <extracomment>The message when a file chosen for a tester&apos;s download holds no tester data; %1 the file, %2 why its first record cannot be read</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>Failed to start database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to start a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to commit database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to commit a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to rollback database transaction: %1</source>
        <extracomment>Error report shown when the database refuses to roll back a transaction; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Warning</source>
        <extracomment>Title of the warning boxes that ask or tell the user about the opened database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. This version of Orvalis is not compatible with your database. Please update Orvalis to latest version!</source>
        <extracomment>Message box shown when the database is newer than the program; %1.%2.%3 is the database version</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your Orvalis database is at version %1.%2.%3. To open the database it will need to be updated. Would you like to update it now?</source>
        <extracomment>Question shown when the database has an older layout that must be updated before it can be opened; %1.%2.%3 is the database version</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database scripts were not found. Looked for the folder &quot;Schemas&quot; in %1 and in %2.</source>
        <comment>User report: the folder of schema and update scripts is missing; %1 and %2 are folders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last query:
%1

Error message:
%2</source>
        <comment>%%1 is the query and %%2 is the message from the database system</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will drop all existing Orvalis tables from this database and all existing data will be lost. Are you sure you want to do this?</source>
        <extracomment>Question shown before all program tables of an SQL Server database are dropped to create the database anew</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>{No Name}</source>
        <comment>The text that is shown for clients, sites or locations that have no name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so nothing was stored. The program waited %1 seconds for it; try again once the other program has finished.</source>
        <comment>%%1 is the number of seconds waited</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete database</source>
        <comment>Title of the error box shown when an opened database holds only part of the program&apos;s tables</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis tables are corrupted or are only partially installed.</source>
        <comment>Error box shown when an opened database holds only part of the program&apos;s tables</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Database Update</source>
        <extracomment>Title of the box that names the rows sharing a key after the database update</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so nothing was stored. You stopped waiting for it; try again once the other program has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so nothing was stored. Try again once the other program has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only database</source>
        <extracomment>Title of the box shown when a database that must be updated cannot be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database&apos;s tables were not made because %1; nothing of them was stored. To make them, %2, then try again.</source>
        <extracomment>Report when the tables of a new database could not be stored; %1 is the cause (as &quot;the disk that holds the database is full&quot;), %2 what to do (as &quot;make room on the disk that holds the database&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 was not updated to version %2 because %3.

It is left as it was, at version %4, and was not opened. To update it, %5, then open it again.</source>
        <extracomment>Report when the update of a database could not be stored; %1 is the database, %2 the version it was to be brought to, %3 the cause (as &quot;the disk that holds the database is full&quot;), %4 its version, %5 what to do (as &quot;make room on the disk that holds the database&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so it could not be read and nothing was changed. You stopped waiting for it; try again once the other program has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so it could not be read and nothing was changed. Try again once the other program has finished.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 is at version %2 and must be updated to version %3 before it can be opened, but its file cannot be written.

It was not opened and is left as it was. To update it, %4, then open it again.</source>
        <extracomment>Shown instead of the question to update the database when its file cannot be written; %1 is the database, %2 its version, %3 the version it must be updated to, %4 what to do (as &quot;make the database&apos;s file and its folder writable&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so %1 could not be read and nothing was changed. You stopped waiting for it; try again once the other program has finished.</source>
        <comment>%1 names what a window reads, e.g. &quot;the reference graphs&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database, so %1 could not be read and nothing was changed. Try again once the other program has finished.</source>
        <comment>%1 names what a window reads, e.g. &quot;the reference graphs&quot;</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DatabaseWaitWindow</name>
    <message>
        <source>Waiting for the database</source>
        <extracomment>Title of the window shown while the program waits for another program that holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <extracomment>Button of the window shown while the program waits for another program: gives up the wait</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database. The program waits for it to finish: %1 of %2 seconds.</source>
        <comment>Text of the window shown while the program waits for another program that holds the database; %1 is the seconds waited so far, %2 the seconds the program waits at most</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dextan</name>
    <message>
        <source>ASYS</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NSR</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STE</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STD</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MI</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAR</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AFLT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AFB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPC</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FAVB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVB_MI</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVB_MII</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TAVB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RBB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LBB</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAH</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PVCI</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PVCC</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BIG</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRIG</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VFLT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VFBC</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VFBF</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MVT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PVT</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RFPVC</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SINE</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQ</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRI</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PULSE</source>
        <comment>ECG waveform of a defibrillator energy test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Test</source>
        <extracomment>Kind of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Test</source>
        <extracomment>Kind of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synch Test</source>
        <extracomment>Kind of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Test</source>
        <extracomment>Kind of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>??</source>
        <extracomment>Kind of a defibrillator energy test that names none
----------
ECG waveform code the program does not know</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <extracomment>Outcome of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <extracomment>Outcome of a defibrillator energy test</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DextanSerialDownload</name>
    <message>
        <source>Comms Port Error</source>
        <extracomment>Message when the serial port for the older defibrillator analyser does not open</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during initialisation of the comms port.</source>
        <extracomment>Details when the serial port for the older defibrillator analyser does not open</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type Error</source>
        <extracomment>Message when the analyser&apos;s records do not fit the chosen instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data is not valid for Dextan Version selected.
Change the download Instrument Type.</source>
        <extracomment>Details when the analyser&apos;s records do not fit the chosen instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>About Orvalis</source>
        <comment>Title of the About dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons and pictures drawn for Orvalis by Halvern.</source>
        <comment>About dialog: acknowledgement of the program&apos;s icons</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1
Copyright %2 Halvern. All rights reserved.</source>
        <comment>%%1 is the version number and %%2 is the year</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogAppliedParts</name>
    <message>
        <source>Applied Parts</source>
        <comment>Title of the dialog showing the applied parts stored with a test result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogCertificateGenerator</name>
    <message>
        <source>Generate Certificate</source>
        <comment>The title of the generate certificate dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select template to use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Maintenance Certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter certificate title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Company</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter company details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acme Test Limited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a logo to be displayed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse for a logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address Line 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 Tester Lane</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address Line 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tester Town</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address Line 3:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Testershire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post Code:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TS1 1ST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Client Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the client details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Durodare Limited</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>34 Medicine Road</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medical City</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MD1 1DM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Formats</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose how dates are displayed (e.g. dd/MM/yy)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-test Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Today&apos;s Date:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tester&apos;s Signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose image for tester signature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview of certificate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Setup...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page layout and printer properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose print options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Certificate generated by Orvalis</source>
        <comment>Message added to the footer of every certificate page</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page</source>
        <comment>Word shown before the page number on certificates</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom In</source>
        <comment>Increases the size of the certificate preview</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <comment>Decreases the size of the certificate preview</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit in View</source>
        <comment>Sets the size of the certificate preview to the window size</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating Certificates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These stored results could not be read and are left out of the certificates:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day as a number without a leading zero (1 to 31)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The day as a number with a leading zero (01 to 31)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The abbreviated localized day name (e.g. &apos;Mon&apos; to &apos;Sun&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The long localized day name (e.g. &apos;Monday&apos; to &apos;Sunday&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month as a number without a leading zero (1 to 12)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The month as a number with a leading zero (01 to 12)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The abbreviated localized month name (e.g. &apos;Jan&apos; to &apos;Dec&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The long localized month name (e.g. &apos;January&apos; to &apos;December&apos;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The year as a two digit number (00 to 99)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The year as a four digit number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Formats Explained</source>
        <comment>Date format help window title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (*.jpg *.jpeg *.png *.bmp)</source>
        <comment>Describes image types supported</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Logo Image</source>
        <comment>Title in open logo dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Signature Image</source>
        <comment>Title in open signature dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - [ Cut,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - [ Coag,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Monopolar ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Bipolar ]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>months</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2: stored result %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no certificate to save: none of the assets has a result set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <extracomment>Pressure unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <extracomment>Pressure unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <extracomment>Pressure unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <extracomment>Pressure unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/h</source>
        <extracomment>Flow rate unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <extracomment>Volume unit on an infusion certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <extracomment>Error type of an infusion flow test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <extracomment>Error type of an infusion flow test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Volume</source>
        <extracomment>Error type of an infusion flow test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <extracomment>Duration type of an infusion test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Pump type of an infusion occlusion test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Reverse</source>
        <extracomment>Pump type of an infusion occlusion test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <extracomment>Back-off pressure of a manual pump on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Based</source>
        <extracomment>Duration type of an infusion test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Based</source>
        <extracomment>Duration type of an infusion test on a certificate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <extracomment>First cell of the mean row of a PCA test&apos;s bolus table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no certificate template. Templates belong in the folder %1: in it one folder for each instrument family, in that one folder for each template and language, such as &quot;Standard (English)&quot;, holding the file template.html.</source>
        <extracomment>Shown when no certificate template exists; %1 is the folder where templates belong</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>asset %1</source>
        <extracomment>A certificate&apos;s asset known by its number only; %1 the number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No certificate is made for %1: the instrument type of its results has no template folder.</source>
        <extracomment>%1 lists the assets</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The instrument family %1 has no template &quot;%2&quot;, so no certificate is made for %3. Its template belongs in %4.</source>
        <extracomment>%1 the instrument family, %2 the template (&quot;Standard (English)&quot;), %3 the assets, %4 the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no certificate to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>One certificate file that was not written: %1 the file, %2 the reason the system gave</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Making the certificates was aborted: only those made until then are shown, printed and saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No certificate is made for %1: it is no longer in the database, another copy of the program has deleted it.</source>
        <extracomment>Shown in the certificate window when a chosen asset was deleted by another copy of the program before its certificate was made; %1 names it by its number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No certificate is made for %1: they are no longer in the database, another copy of the program has deleted them.</source>
        <extracomment>The same for more than one asset; %1 lists them by their numbers</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A certificate named to the user: %1 its asset, %2 the instrument family</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing Certificates...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counting the pages of certificate %1 of %2</source>
        <extracomment>Progress line while the pages of the certificates are counted for the print dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing certificate %1 of %2</source>
        <extracomment>Progress line while the certificates are printed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the printer %1</source>
        <extracomment>Where certificates were printed: %1 the printer&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file %1</source>
        <extracomment>Where certificates were printed: %1 the file&apos;s full path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing was aborted before any certificate was printed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing was aborted: %1 of %2 certificates (%3 pages) were printed to %4.</source>
        <extracomment>%1 the certificates printed, %2 those to print, %3 the pages printed, %4 where (&quot;the printer …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Printing to %1 failed: %2 of %3 certificates were printed.</source>
        <extracomment>%1 where (&quot;the printer …&quot;), %2 the certificates printed, %3 those to print</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate (%1 pages) was printed to %2.</source>
        <extracomment>%1 the pages printed, %2 where (&quot;the printer …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 certificates (%2 pages) were printed to %3.</source>
        <extracomment>%1 the certificates printed, %2 the pages printed, %3 where (&quot;the printer …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not printed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder %1</source>
        <extracomment>Where saved certificates are: %1 the folder</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 folders</source>
        <extracomment>Where saved certificates are, when a placeholder of the folder gave several: %1 their count, listed below</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving was aborted before any certificate was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No certificate was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving was aborted: %1 of %2 certificates were saved in %3.</source>
        <extracomment>%1 the certificates saved, %2 those to save, %3 where they are (&quot;the folder …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 certificates were saved in %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate was saved as %1.</source>
        <extracomment>%1 the file&apos;s full path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 certificates were saved in %2.</source>
        <extracomment>%1 the certificates saved, %2 where they are (&quot;the folder …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folders:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These certificates could not be written:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogChooseReferenceGraphLimits</name>
    <message>
        <source>Choose reference graph limits</source>
        <extracomment>Title of the window choosing the upper and lower limit curves of a graph test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must select a upper and lower data points</source>
        <extracomment>Message when OK is pressed before an upper and a lower reference graph are chosen</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogChooseTestSequenceElements</name>
    <message>
        <source>Choose Test Sequence Elements</source>
        <extracomment>Title of the dialog that adds steps to a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing all test sequence elements for Halvern TX6/TX8 (%1)</source>
        <extracomment>Heading of the step chooser for the first tester family; %1 is the equipment class</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Listing all test sequence elements for %1</source>
        <extracomment>Heading of the step chooser; %1 is the instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogColumnConfig</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Status Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Name Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Description Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Last Test Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Retest Date Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Client Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Site Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Location Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Manufacturer Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Model Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Serial Number Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Service Code Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Deleted Location Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update and Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogComparisonAlerts</name>
    <message>
        <source>Comparison Alerts</source>
        <comment>Title for dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set alert for resistance</source>
        <comment>Tooltip: Instructing user to set a level at which to be alerted about the resistance</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert on resistance results that vary by more than ...</source>
        <comment>Label above fields for setting comparison alert thresholds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <comment>Percentage symbol</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OR</source>
        <comment>text implying the user can choose box 1 or box 2</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ω</source>
        <comment>Megaohms symbol</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set alert for insulation</source>
        <comment>Tooltip: Instructing user to set a level at which to be alerted about the insulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert on insulation results that vary by more than ...</source>
        <comment>Label above fields for setting comparison alert thresholds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MΩ</source>
        <comment>Megaohms symbol</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set alert for leakage</source>
        <comment>Tooltip: Instructing user to set a level at which to be alerted about the leakage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert on leakage results that vary by more than ...</source>
        <comment>Label above fields for setting comparison alert thresholds</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>µA</source>
        <comment>Microamps symbol</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Alerts</source>
        <comment>Button text that sets the status of all results from alert to pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Find Alerts</source>
        <comment>Button text that searches for all alerts and displays them in the main window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results raised any alerts.</source>
        <extracomment>Message after Find Alerts in the comparison alerts dialog when nothing alerted</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The search found %1 alert(s). Would you like to view these assets now?</source>
        <extracomment>Question after Find Alerts in the comparison alerts dialog; %1 is the number of alerts</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The thresholds could not be stored in %1: its folder cannot be written or its disk is full. They apply until the program ends and are lost at its next start.

Make the folder writable or make room on its disk, then close this window again; or close it anyway.</source>
        <extracomment>Message when the comparison alert thresholds could not be written to the settings file; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All assets results with Alert status have now been reset to Pass status.</source>
        <extracomment>Message after Remove Alerts in the comparison alerts dialog, once the reset is stored</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogConnection</name>
    <message>
        <source>Connect to Database</source>
        <comment>Title of the database connection dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite Database</source>
        <comment>Connection dialog: tab of the local database files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite databases are saved as files and do not require a database server.</source>
        <comment>Connection dialog: explanation on the SQLite tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a new SQLite Database</source>
        <comment>Connection dialog: beside the button that creates a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <comment>Connection dialog: button that opens a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open an existing SQLite Database</source>
        <comment>Connection dialog: beside the button that opens a database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MS SQL (ODBC)</source>
        <comment>Connection dialog: tab of the database servers</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to a Microsoft SQL Server over ODBC.</source>
        <comment>Connection dialog: explanation on the SQL Server tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <comment>Connection dialog: label of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;The computer that runs the SQL Server. For a named instance type the server name, a backslash and the instance name, for example MYSERVER\SQLEXPRESS.&lt;/p&gt;&lt;p&gt;A single dot (.) or (local) stands for this computer, for example .\SQLEXPRESS.&lt;/p&gt;</source>
        <comment>Connection dialog: help on the server box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name:</source>
        <comment>Connection dialog: label of the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Populate</source>
        <comment>Connection dialog: button that lists the databases of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Populates the combo box with all databases found on the server</source>
        <comment>Connection dialog: tool tip of the Populate button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <comment>Connection dialog: label of the login</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Connection dialog: label of the password</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Windows NT Integrated Security</source>
        <comment>Connection dialog: log on with the Windows account</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Database Tables</source>
        <comment>Connection dialog: create the program&apos;s tables in the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>Connection dialog: button that connects to the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQLite Database (*.db)</source>
        <comment>Connection dialog: file type of the database files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save SQLite Database</source>
        <comment>Connection dialog: title of the file dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open SQLite Database</source>
        <comment>Connection dialog: title of the file dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDownloadReport</name>
    <message>
        <source>Download Report</source>
        <extracomment>Title of the report shown after a download</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <extracomment>Download report: button that closes the report</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export assets(s) using Corvane</source>
        <extracomment>Download report: tool tip of the remote export button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>Download report: button that sends the downloaded assets to the remote export service</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with status &apos;Pass&apos;</source>
        <extracomment>The number assets downloaded</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with status &apos;Pass&apos;</numerusform>
            <numerusform>%1 assets downloaded with status &apos;Pass&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with status &apos;Fail&apos;</source>
        <extracomment>The number assets downloaded</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with status &apos;Fail&apos;</numerusform>
            <numerusform>%1 assets downloaded with status &apos;Fail&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with status &apos;Info&apos;</source>
        <extracomment>The number assets downloaded</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with status &apos;Info&apos;</numerusform>
            <numerusform>%1 assets downloaded with status &apos;Info&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with no test results</source>
        <extracomment>The number assets downloaded without test results</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with no test results</numerusform>
            <numerusform>%1 assets downloaded with no test results</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with no new test results</source>
        <extracomment>The number of assets downloaded none of whose results was new
----------
The number assets downloaded</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with no new test results</numerusform>
            <numerusform>%1 assets downloaded with no new test results</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded with status &apos;Alert&apos;</source>
        <extracomment>The number assets downloaded</extracomment>
        <translation>
            <numerusform>%1 asset downloaded with status &apos;Alert&apos;</numerusform>
            <numerusform>%1 assets downloaded with status &apos;Alert&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 global test sequences downloaded</source>
        <extracomment>The number of global test sequences downloaded and stored</extracomment>
        <translation>
            <numerusform>%1 global test sequence downloaded</numerusform>
            <numerusform>%1 global test sequences downloaded</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download aborted by the user: %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report after the user pressed Abort; %1 is the number of records stored</extracomment>
        <translation>
            <numerusform>Download aborted by the user: %1 record was stored before it stopped.</numerusform>
            <numerusform>Download aborted by the user: %1 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download aborted: the instrument is not supported. %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report after the instrument was refused; %1 is the number of records stored</extracomment>
        <translation>
            <numerusform>Download aborted: the instrument is not supported. %1 record was stored before it stopped.</numerusform>
            <numerusform>Download aborted: the instrument is not supported. %1 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download aborted at a damaged record: %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report after a record could not be read; %1 is the number of records stored</extracomment>
        <translation>
            <numerusform>Download aborted at a damaged record: %1 record was stored before it stopped.</numerusform>
            <numerusform>Download aborted at a damaged record: %1 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download aborted: the connection to the instrument was lost. %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report after the serial line failed; %1 is the number of records stored</extracomment>
        <translation>
            <numerusform>Download aborted: the connection to the instrument was lost. %1 record was stored before it stopped.</numerusform>
            <numerusform>Download aborted: the connection to the instrument was lost. %1 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Download not started: the port or the file could not be opened. Nothing was stored.</source>
        <extracomment>First line of the download report when the port or the file could not be opened</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Download aborted: %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report after a download ended early; %1 is the number of records stored</extracomment>
        <translation>
            <numerusform>Download aborted: %1 record was stored before it stopped.</numerusform>
            <numerusform>Download aborted: %1 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 results downloaded could not be stored</source>
        <extracomment>The number of results downloaded whose storing failed</extracomment>
        <translation>
            <numerusform>%1 result downloaded could not be stored</numerusform>
            <numerusform>%1 results downloaded could not be stored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 global test sequences were already held and were not stored again</source>
        <extracomment>The number of global test sequences downloaded that the database held already as they came</extracomment>
        <translation>
            <numerusform>%1 global test sequence was already held and was not stored again</numerusform>
            <numerusform>%1 global test sequences were already held and were not stored again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 global test sequences downloaded could not be stored</source>
        <extracomment>The number of global test sequences downloaded whose storing failed</extracomment>
        <translation>
            <numerusform>%1 global test sequence downloaded could not be stored</numerusform>
            <numerusform>%1 global test sequences downloaded could not be stored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download stopped because %1: nothing of the record it stopped at was stored. %2 records were stored before it stopped.</source>
        <extracomment>First line of the download report when the database refused every record from one on; %1 the cause (as &quot;the disk that holds the database is full&quot;), %2 the number of records stored</extracomment>
        <translation>
            <numerusform>Download stopped because %1: nothing of the record it stopped at was stored. %2 record was stored before it stopped.</numerusform>
            <numerusform>Download stopped because %1: nothing of the record it stopped at was stored. %2 records were stored before it stopped.</numerusform>
        </translation>
    </message>
    <message>
        <source>Download aborted: the instrument&apos;s header did not arrive, so its records could not be filed under the instrument. Nothing of them was stored; start the download, then send from the instrument again.</source>
        <extracomment>First line of the download report when the instrument sent records without the header that names it (the header came before the download was listening)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 results downloaded with status &apos;Pass&apos;</source>
        <extracomment>The number of results downloaded that passed</extracomment>
        <translation>
            <numerusform>%1 result downloaded with status &apos;Pass&apos;</numerusform>
            <numerusform>%1 results downloaded with status &apos;Pass&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets whose newest result set passed</source>
        <translation>
            <numerusform>%1 asset whose newest result set passed</numerusform>
            <numerusform>%1 assets whose newest result set passed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 results downloaded with status &apos;Fail&apos;</source>
        <extracomment>The number of results downloaded that failed</extracomment>
        <translation>
            <numerusform>%1 result downloaded with status &apos;Fail&apos;</numerusform>
            <numerusform>%1 results downloaded with status &apos;Fail&apos;</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets whose newest result set failed</source>
        <translation>
            <numerusform>%1 asset whose newest result set failed</numerusform>
            <numerusform>%1 assets whose newest result set failed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 results were already held and were not stored again</source>
        <extracomment>The number of results downloaded that the database held already</extracomment>
        <translation>
            <numerusform>%1 result was already held and was not stored again</numerusform>
            <numerusform>%1 results were already held and were not stored again</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 results downloaded without a verdict</source>
        <extracomment>The number of results downloaded that were stored without a verdict (neither passed nor failed)</extracomment>
        <translation>
            <numerusform>%1 result downloaded without a verdict</numerusform>
            <numerusform>%1 results downloaded without a verdict</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets whose newest result set has no verdict</source>
        <translation>
            <numerusform>%1 asset whose newest result set has no verdict</numerusform>
            <numerusform>%1 assets whose newest result set has no verdict</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 assets downloaded could not be stored</source>
        <translation>
            <numerusform>%1 asset downloaded could not be stored</numerusform>
            <numerusform>%1 assets downloaded could not be stored</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Download stopped because you stopped waiting for another program that holds the database: nothing of the record it stopped at was stored. %1 records were stored before it stopped.</source>
        <extracomment>First line of the download report when the user stopped waiting for another program that held the database; %1 the number of records stored</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DialogGlobalTestSequences</name>
    <message>
        <source>Global Test Sequences</source>
        <extracomment>Title of the dialog listing the global test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a test sequence</source>
        <extracomment>Tooltip of the list of global test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New...</source>
        <extracomment>Button of the global test sequences dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit...</source>
        <extracomment>Button of the global test sequences dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button of the global test sequences dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload...</source>
        <extracomment>Button of the global test sequences dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <extracomment>Button of the global test sequences dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <extracomment>Button of the global test sequences dialog that picks the selected sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column heading of the global test sequences list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type</source>
        <extracomment>Column heading of the global test sequences list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class</source>
        <extracomment>Column heading of the global test sequences list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload Global Test Sequences to Tester</source>
        <extracomment>Title of the transfer dialog when global test sequences are uploaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot upload a %1 test sequence to a %2 tester.</source>
        <extracomment>Warning when global test sequences are uploaded to a tester of another type; %1 is the sequence&apos;s instrument type, %2 the chosen tester&apos;s</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These test sequences are no longer in the database: another copy of the program has deleted them. They were not duplicated.</source>
        <extracomment>Told when global test sequences to be duplicated were deleted by another copy of the program meanwhile; their names follow, one a line</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogImportV1Database</name>
    <message>
        <source>Import Legacy Database (Orvalis V1)</source>
        <comment>Title of the dialog that asks for a version 1 database to import</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter location of database</source>
        <comment>Tool tip of the file field of the version 1 import dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <comment>Button that chooses the version 1 database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose data to be imported</source>
        <comment>Tool tip of the group that chooses what a version 1 import carries over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <comment>Title of the group that chooses what a version 1 import carries over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets</source>
        <comment>Check box of the version 1 import: carry the assets over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results</source>
        <comment>Check box of the version 1 import: carry the test results over</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select SQL Server Database</source>
        <comment>Caption of the file chooser of the version 1 import</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL Server Database (*.mdf)</source>
        <comment>File filter of the version 1 import</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLanguage</name>
    <message>
        <source>Please Select a Language</source>
        <comment>Title of the dialog that asks for the language at the first start</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMessage</name>
    <message>
        <source>Message</source>
        <comment>Title of dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Details</source>
        <comment>Check box that shows the report&apos;s details</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogMultiAssetPrint</name>
    <message>
        <source>Multi-Asset Print Certificate</source>
        <comment>Title of the dialog choosing the instrument family before assets are exported to Corvane</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type</source>
        <comment>Group box of the instrument family in the multi-asset export dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNoMaxProgress</name>
    <message>
        <source>Dialog</source>
        <extracomment>Title of the busy dialog while results come from the older defibrillator analyser</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <extracomment>Button that stops the download from the older defibrillator analyser</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 results downloaded ...</source>
        <extracomment>Count of results received from the older defibrillator analyser, before the first</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogProgress</name>
    <message>
        <source>Progress</source>
        <extracomment>Default title of the progress dialog of a long task</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Processing...</source>
        <extracomment>Default description of the running task in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated time remaining:</source>
        <extracomment>Label of the estimated remaining time in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <extracomment>Estimated remaining time or finish time in the progress dialog while no estimate can be made</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estimated finish time:</source>
        <extracomment>Label of the estimated clock time at which the task ends, in the progress dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
        <extracomment>Button of the progress dialog that stops the running task</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>Estimated remaining time in the progress dialog under a minute; %1 is seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1m %2s</source>
        <extracomment>Estimated remaining time in the progress dialog under an hour; %1 is minutes, %2 seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1h %2m</source>
        <extracomment>Estimated remaining time in the progress dialog of an hour or more; %1 is hours, %2 minutes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting... Please wait while the task terminates ...</source>
        <extracomment>Text of the progress dialog after the user pressed Abort, until the task has stopped</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogReferenceGraphs</name>
    <message>
        <source>Reference Graphs</source>
        <comment>Title of window for viewing the Reference Graphs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <extracomment>Button adding a new reference graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button deleting the current reference graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <extracomment>Button importing reference graphs from a file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <extracomment>Button storing the pending reference graph changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button discarding the pending reference graph changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column of the reference graphs table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No. of Points</source>
        <extracomment>Column of the reference graphs table: how many points the graph has</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points [X,Y,..]</source>
        <extracomment>Column of the reference graphs table: the points, load then value for each</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Curve #%1</source>
        <extracomment>Name of a new reference graph; %1 the number of graphs before it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted Reference Graph Import</source>
        <extracomment>Title of the message that a block of a reference graph file was not imported</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of points do not match the number of data points : Import process aborted.</source>
        <extracomment>Message that a block of a reference graph file was not imported</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Reference Graph File</source>
        <comment>Message shown when importing reference graphs</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graph (*.txt)</source>
        <comment>Types of data file to be shown</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborted Reference Graph Data Change</source>
        <extracomment>Title of the message that an edited reference graph&apos;s points do not match its point count</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of points do not match the number of data points : Change process aborted.</source>
        <extracomment>Message that an edited reference graph&apos;s points do not match its point count</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graph Table</source>
        <extracomment>Title of the message that the reference graphs could not be stored</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database reported an error: %1</source>
        <extracomment>Message that the reference graphs could not be stored; %1 the database&apos;s error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reference graph &quot;%1&quot; is no longer in the database: another copy of the program has deleted it. Nothing was stored; the table is read again.</source>
        <extracomment>Told when a reference graph edited in the table was deleted by another copy of the program before Submit; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reference graphs have been modified. Would you like to apply the changes?</source>
        <extracomment>Question when the reference graphs window is closed with changes not applied</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogRemoteDatabase</name>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Title of the remote database dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Host Name:</source>
        <comment>Remote database dialog: label of the server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database Name:</source>
        <comment>Remote database dialog: label of the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name:</source>
        <comment>Remote database dialog: label of the login</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Remote database dialog: label of the password</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create New Database</source>
        <comment>Remote database dialog: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Type:</source>
        <comment>Remote database dialog: label of the kind of server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Microsoft SQL Server</source>
        <comment>Remote database dialog: kind of server</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Link...</source>
        <comment>Remote database dialog: opens the connection properties</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <comment>Remote database dialog: button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Remote database dialog: button</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSaveCertificate</name>
    <message>
        <source>Save Certificates</source>
        <comment>window title for exporting files to a directory</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter location for exported file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter name for exported file(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.pdf (Adobe PDF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add rules for naming multiple files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <comment>Column header name for describing the placeholders</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is a problem with the file name. Please re-check its validity.</source>
        <comment>Error message shown when saving multiple certificates</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the folder the certificates are saved in.</source>
        <comment>Error message shown when saving certificates without a folder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Location for PDF File(s)</source>
        <comment>Message displayed at top of dialog choosing where to save the PDF files</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>certificate_$(NUM)_$(NAME)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSettings</name>
    <message>
        <source>Orvalis V2 Settings</source>
        <comment>Title of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General settings</source>
        <comment>Tab of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Native File Dialogs</source>
        <comment>Settings dialog, general tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates at start up</source>
        <comment>Settings dialog, general tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <comment>Pressure unit in the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <comment>Pressure unit in the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <comment>Pressure unit in the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <comment>Pressure unit in the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default pressure measurement.</source>
        <comment>Settings dialog, general tab: label beside the pressure unit</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Settings</source>
        <comment>Tab of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Trace Messages
(for diagnostic reasons)</source>
        <comment>Settings dialog, log tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output Debug Messages
(for diagnostic reasons)</source>
        <comment>Settings dialog, log tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <comment>Tab of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Settings
And Restart Orvalis</source>
        <comment>Settings dialog, restore tab: button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will restore Orvalis&apos;s factory settings.

No user files or databases will be deleted in the process.</source>
        <comment>Settings dialog, restore tab: explanation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy settings</source>
        <comment>Tab of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable proxy</source>
        <comment>Settings dialog, proxy tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable proxy authentication</source>
        <comment>Settings dialog, proxy tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy host</source>
        <comment>Settings dialog, proxy tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy port</source>
        <comment>Settings dialog, proxy tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy domain</source>
        <comment>Settings dialog, proxy tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy username</source>
        <comment>Settings dialog, proxy tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy password</source>
        <comment>Settings dialog, proxy tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane</source>
        <comment>Tab of the settings dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabled</source>
        <comment>Settings dialog, Corvane tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Connection Type</source>
        <comment>Settings dialog, Corvane tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kestra</source>
        <comment>Settings dialog, Corvane tab: connection type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>URL</source>
        <comment>Settings dialog, Corvane tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>http://[Kestra Web Root]</source>
        <comment>Settings dialog, Corvane tab: placeholder of the Kestra web address</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Domain</source>
        <comment>Settings dialog, Corvane tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name</source>
        <comment>Settings dialog, Corvane tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <comment>Settings dialog, Corvane tab: field label</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <comment>Settings dialog, Corvane tab: check box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Connection</source>
        <comment>Settings dialog, Corvane tab: button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings not stored</source>
        <comment>Title of the message naming the settings that could not be stored</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These settings could not be stored and keep their earlier values:
%1</source>
        <comment>Message naming the settings that could not be stored; %1 is the list of their names</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore Orvalis&apos;s settings?</source>
        <comment>Question before the factory settings are restored</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Success</source>
        <comment>Title of the message after a successful Corvane connection test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your settings are correctly configured for connection.</source>
        <comment>Message after a successful Corvane connection test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection Failed</source>
        <comment>Title of the message after a failed Corvane connection test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please check Corvane settings and proxy settings (if required) are correct.</source>
        <comment>Message after a failed Corvane connection test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proxy Settings have changed</source>
        <comment>Title of the question when the changed proxy tab is left</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept changes to proxy settings?</source>
        <comment>Question when the changed proxy tab is left</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corvane Settings have changed</source>
        <comment>Title of the question when the changed Corvane tab is left</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept changes to Corvane settings?
NOTE: A test connection must be performed manually.</source>
        <comment>Question when the changed Corvane tab is left</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enables the use of the desktop&apos;s own dialog boxes for opening and saving files.</source>
        <comment>Settings dialog, general tab: explanation of the native file dialogs</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTestInstruments</name>
    <message>
        <source>Instrument</source>
        <extracomment>Test instruments dialog: heading of the instrument type column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The instrument has been modified. Would you like to apply the changes?</source>
        <extracomment>Question when another instrument is chosen or the dialog is closed while the shown instrument has unapplied changes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <extracomment>Test instruments dialog: heading of the serial number column</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The baud rate must be a whole number, such as 9600.</source>
        <extracomment>Warning when an instrument is added or changed with a baud rate that is not a number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data bits must be a whole number, such as 8.</source>
        <extracomment>Warning when an instrument is added or changed with data bits that are not a number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An instrument already exists with the same type and serial number. Instruments of different types may share a serial number; please choose a different serial number or type.</source>
        <extracomment>Warning when an instrument is added or changed to the type and serial number of another: instruments are told apart by the two together</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This instrument is no longer in the database: another copy of the program has deleted it. Your changes were not stored.</source>
        <extracomment>Told when an instrument edited in the test instruments dialog was deleted by another copy of the program before Apply</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the test instruments</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the instrument</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTestResults</name>
    <message>
        <source>Comments</source>
        <extracomment>Title of the message that a result set&apos;s comments are too long</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Certificate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments are limited to 126 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments Changed</source>
        <extracomment>Title of the question whether to save edited comments before printing</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have changed the comments. Would you like to save these before printing the certificate?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <comment>Test results dialog title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Result</source>
        <comment>Group box title for the overall status of the test results</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall test result</source>
        <comment>Tooltip: Informing user that this is the overall test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter details of test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <comment>Group box title for the details of the test result set</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instrument Type:</source>
        <comment>Label for the test instrument used for the test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Mode:</source>
        <comment>Label for the test mode (manual,automatic)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tester Serial No.:</source>
        <comment>Label for the test instrument&apos;s serial number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Date:</source>
        <comment>Label for the date the test was performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tested By:</source>
        <comment>Label for the name of the person who performed the tests</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <comment>Group box title for the list of test results</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of results for this test</source>
        <comment>Tooltip: informing user that this displays a list of test results</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <comment>Group box title for any comments made by the test engineer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter any additional comments</source>
        <comment>Tooltip: Instructing the user to add additional comments</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These results are no longer in the database: another copy of the program has deleted them. Your comments were not stored.</source>
        <extracomment>Told when the comments of a result set are stored after another copy of the program deleted the set (or its asset)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTestSequence</name>
    <message>
        <source>Test Sequence</source>
        <extracomment>Title of the dialog showing one test sequence
----------
Title of the group holding the steps of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>Title of the group with the name, type and class of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <extracomment>Label of the test sequence&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter name for test sequence</source>
        <extracomment>Tooltip of the test sequence&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type:</source>
        <extracomment>Label of the test sequence&apos;s instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Class:</source>
        <extracomment>Label of the test sequence&apos;s equipment class</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select equipment class being used</source>
        <extracomment>Tooltip of the test sequence&apos;s equipment class</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import test sequence</source>
        <extracomment>Tooltip of the group holding the steps of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests in this sequence</source>
        <extracomment>Tooltip of the steps of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A global test sequence must have a name.</source>
        <extracomment>Message when a global test sequence is stored without a name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A global test sequence already exists with the same name. Please choose another.</source>
        <extracomment>Message when a global test sequence is stored under a name already used</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This test sequence is no longer in the database: another copy of the program has deleted it. Your changes were not stored.</source>
        <extracomment>Told when OK is pressed on a global test sequence another copy of the program deleted meanwhile</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This test sequence is no longer in the database: another copy of the program has deleted it.</source>
        <extracomment>Told when a global test sequence is opened that another copy of the program deleted meanwhile</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the test sequence</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogTransfer</name>
    <message>
        <source>Transfer</source>
        <extracomment>Default title of the dialog that chooses how to reach a test instrument</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type</source>
        <extracomment>Transfer dialog: group of the instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <extracomment>Transfer dialog: group of the baud rate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM Port</source>
        <extracomment>Transfer dialog: group of the serial port</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select COM port</source>
        <extracomment>Transfer dialog: tool tip of the serial port list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remote Mode Connect to COM port</source>
        <extracomment>Transfer dialog: button that opens the infusion analyser remote control</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Transfer</source>
        <extracomment>Transfer dialog: group of the data file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start File Transfer</source>
        <extracomment>Transfer dialog: button that starts a file transfer</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set DX7 Clock using computer time</source>
        <extracomment>Transfer dialog: option to set the defibrillator analyser clock</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-scan COM Ports</source>
        <extracomment>Transfer dialog: button that lists the serial ports again</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Irvena Format (*.kvdn)</source>
        <extracomment>Types of data file to be shown</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNQ Format (*.pnq)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <extracomment>Message shown when downloading file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <extracomment>Message shown when uploading file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A .kvdn file of the analyser</source>
        <extracomment>Transfer dialog: placeholder of the file field when the infusion analyser&apos;s data file is downloaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A data file (.kvdn) that the %1 wrote: its results are stored.</source>
        <extracomment>Transfer dialog: tool tip of the file field; %1 is the infusion analyser&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .kvdn file to write</source>
        <extracomment>Transfer dialog: placeholder of the file field when a data file for the infusion analyser is written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data file (.kvdn) to write for the %1.</source>
        <extracomment>Transfer dialog: tool tip of the file field; %1 is the infusion analyser&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A .pnq file of any of the testers</source>
        <extracomment>Transfer dialog: placeholder of the file field when a tester data file is downloaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tester data file (.pnq) of any of these testers: %1. Its results are stored as the tester&apos;s that the file names, whichever file instrument is chosen here.</source>
        <extracomment>Transfer dialog: tool tip of the file field; %1 lists the testers&apos; names</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The .pnq file to write</source>
        <extracomment>Transfer dialog: placeholder of the file field when a tester data file is written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tester data file (.pnq) to write, for the tester to read.</source>
        <extracomment>Transfer dialog: tool tip of the file field when a tester data file is written</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Download</name>
    <message>
        <source>Downloading ...</source>
        <extracomment>Title of the progress dialog of a download from an instrument or a data file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 records, more than the %2 announced</source>
        <extracomment>Information line of a download&apos;s progress once more records came than the instrument announced; %1 the records read, %2 the records announced</extracomment>
        <translation>
            <numerusform>%1 record, more than the %2 announced</numerusform>
            <numerusform>%1 records, more than the %2 announced</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %2 records</source>
        <extracomment>Information line of a download&apos;s progress; %1 the records read, %2 the records the instrument announced</extracomment>
        <translation>
            <numerusform>%1 of %2 record</numerusform>
            <numerusform>%1 of %2 records</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DownloadStopReport</name>
    <message numerus="yes">
        <source>Another program holds the database, and you stopped waiting for it: the download stopped at a record that was not stored. The %Ln record(s) before it were stored. Download again once the other program has finished.</source>
        <comment>%Ln is the number of records stored before the stop</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Another program holds the database, so the download stopped at a record that was not stored. The %Ln record(s) before it were stored. Download again once the other program has finished.</source>
        <comment>%Ln is the number of records stored before the stop</comment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ESAEX9PowerGraph</name>
    <message>
        <source>Load (Ohms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power (Watts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current (mA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EcgWaveformComboBox</name>
    <message>
        <source>Normal Sinus Rhythm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial Flutter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Atrial Fibrillation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Bundle Branch Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Premature Ventricular Contraction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bigeminy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Fibrillation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Tachycardia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST Elevation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ST Depression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Myocardial Infarction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tall T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R Wave Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sinus Arrhythmia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Beat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paroxysmal Atrial Tachycardia</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AV Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Bundle Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Anterior Hemiblock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigeminy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Focal PVC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ventricular Flutter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScript</name>
    <message>
        <source>The database script %1 cannot be opened: %2</source>
        <extracomment>Error report shown when a database script file cannot be opened; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>command: %1, error: %2</source>
        <extracomment>Error report shown when a statement of a database script fails; %1 is the statement, %2 the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be opened to run its scripts: %1</source>
        <extracomment>Error report shown when the database cannot be opened to run a script; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecSqlScriptThread</name>
    <message>
        <source>Creating New Database ...</source>
        <comment>Title of the progress dialog when creating a new database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportCSV</name>
    <message>
        <source>mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summary Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant ml/h </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Pump Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Volume ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time [Seconds] (X-Axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accumulated Volume (Y-Axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow (Y-Axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow (Y-Axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure (Y-Axis)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select location for export of CSV files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select location for export of CSV file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export CSV file</source>
        <extracomment>Title of the notice of CSV files an export could not write</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <extracomment>A list of CSV files cut short; %1 the files named, %2 how many more there are</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV files not written to the folder %1: %2 of %3.</source>
        <extracomment>First line of the notice of CSV files an export could not write; %1 the folder, %2 how many were not written, %3 how many the export made in all</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Not written: %2.</source>
        <extracomment>A line of the notice of CSV files not written; %1 is the reason the system gave, %2 lists the files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file was written.</source>
        <extracomment>Last line of the notice of CSV files not written, when the export wrote none</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written whole: %1.</source>
        <extracomment>Last line of the notice of CSV files not written; %1 lists the files the export wrote whole</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDatabase</name>
    <message>
        <source>Error exporting database: %1</source>
        <extracomment>Error report shown when the database cannot be opened for the export; %1 is the database error
----------
Error report shown when a table of the database cannot be read for the export; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExportDatabaseThread</name>
    <message>
        <source>Exporting Database ...</source>
        <comment>Title of the progress dialog when exporting a database</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileDownloadWorker</name>
    <message>
        <source>The tester data ends without an end record.</source>
        <extracomment>Details of the warning when a tester data file ends before its end record</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileUploadWorker</name>
    <message>
        <source>Failed to open file.</source>
        <extracomment>Details of the warning when a tester data file cannot be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The assets or test sequences could not be read from the database.</source>
        <extracomment>Details of the warning when a tester data file is not written because the database could not be read</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GTSTableView</name>
    <message>
        <source>Name</source>
        <comment>Table field name for global test sequence</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlobalTestSequenceTableModel</name>
    <message>
        <source>the global test sequences</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphManager</name>
    <message>
        <source>Time [hh:mm:ss]</source>
        <extracomment>Time axis title of an infusion graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 [%2]</source>
        <extracomment>Pressure graph&apos;s value axis title: &quot;Pressure&quot; and the unit, e.g. &quot;Pressure [kPa]&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HtmlPrinter</name>
    <message>
        <source>Print Document</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file came out incomplete</source>
        <extracomment>Why a PDF file came out incomplete when the system gave no reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no temporary folder for its pages could be made in %1 or in %2</source>
        <extracomment>Why a PDF file was not written: %1 and %2 the folders where its pages would be put first</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pages could not be written whole to the temporary folder %1: %2</source>
        <extracomment>Why a PDF file was not written: %1 the temporary folder, %2 the system&apos;s reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no such certificate</source>
        <extracomment>Why a PDF file was not written: the certificate asked for is not among those made</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it was stopped before its pages were made</source>
        <extracomment>Why a PDF file was not written: the save was stopped while its pages were made</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDatabase</name>
    <message>
        <source>The database could not be opened for the import: %1</source>
        <comment>Report when the version 1 import cannot connect; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constraint checking of the database could not be switched on again after the import: %1</source>
        <comment>Report at the end of a version 1 import; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last query:
%1

Error message:
%2</source>
        <comment>Report of a failed statement during the version 1 import; %1 is the statement, %2 the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence of asset %1 cannot be imported: the asset is not in the database.</source>
        <comment>Report of the version 1 import; %1 is the version 1 asset identifier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence of asset %1 holds a step of type %2, which cannot be imported.</source>
        <comment>Report of the version 1 import; %1 is the version 1 asset identifier, %2 a number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL statement failure: %1</source>
        <comment>Report of the version 1 import; %1 is the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to find associated Asset(%1): %2</source>
        <comment>Report of the version 1 import; %1 is the asset id, %2 the driver&apos;s message</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; of test &quot;%3&quot; of asset %4 is not a number; the import stops here.</source>
        <comment>Report of the version 1 import; %1 is a column name, %2 its text, %3 the test, %4 the version 1 asset identifier</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>assets: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 rows imported of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>applied parts: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 rows imported of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>test results: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 rows imported of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user results: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 rows imported of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>test sequence steps: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 rows imported of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>test sequences stored: %1 of %2</source>
        <extracomment>A line of the report of a stopped version 1 import; %1 test sequences stored of %2</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The import stopped because %1; nothing of the row it stopped at was stored.

Imported before it:
%2

To complete the import, %3, then import again: what was imported is found again and not added twice.</source>
        <extracomment>Report of a version 1 import stopped by the database; %1 is the cause (as &quot;the disk that holds the database is full&quot;), %2 the lines of what was imported (&quot;assets: 231 of 3,000&quot;), %3 what to do (as &quot;make room on the disk that holds the database&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportDatabaseThread</name>
    <message>
        <source>Importing V1 Database ...</source>
        <comment>Title of the progress dialog while a version 1 database is imported</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportPnq</name>
    <message>
        <source>There is no tester data to read.</source>
        <extracomment>Error report detail when tester data cannot be read: there was nothing to read a record from</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The tester data ends where a record is expected.</source>
        <extracomment>Error report detail when tester data cannot be read: the data ended where a record was expected</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The checksum of a record of type %1 does not match its bytes: %2 is stored, %3 computed. The record is damaged and was not stored.</source>
        <extracomment>Error report detail when a tester data file cannot be read: a record&apos;s checksum does not match its bytes; %1 is the record type, %2 the checksum in the record, %3 the checksum of its bytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The instrument&apos;s header did not arrive: its records cannot be filed under the instrument, and nothing of them was stored.</source>
        <extracomment>Error report detail when a tester&apos;s records come without the header that names the instrument</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InfusionPlotFactory</name>
    <message>
        <source>Bolus Volume vs Time</source>
        <extracomment>Title of the bolus volume graph of an infusion test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time [hh:mm:ss]</source>
        <extracomment>Time axis title of an infusion graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume</source>
        <extracomment>Value axis title of the bolus volume graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accumulated Volume vs Time</source>
        <extracomment>Title of the accumulated volume graph of an infusion test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume [ml]</source>
        <extracomment>Value axis title of the accumulated volume graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow vs Time</source>
        <extracomment>Title of the instant flow graph of an infusion test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow [ml/h]</source>
        <extracomment>Value axis title of the flow graphs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow vs Time</source>
        <extracomment>Title of the average flow graph of an infusion test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure vs Time</source>
        <extracomment>Title of the pressure graph of an infusion test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure [mmHg]</source>
        <extracomment>Value axis title of the pressure graph before a unit is chosen</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trumpet curve</source>
        <extracomment>Title of the trumpet curve graph of a flow test</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Observation windows (in minutes)</source>
        <extracomment>x axis title of the trumpet curve graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>% Error of Flow</source>
        <extracomment>y axis title of the trumpet curve graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstrumentListModel</name>
    <message>
        <source>the test instruments</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InstrumentTypeModel</name>
    <message>
        <source>%1 (as stored)</source>
        <extracomment>Instrument type box: the type an instrument was stored with, which the box offers no entry of its own for (a model of a family, as a download stored it); %1 the instrument name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaAssetSelector</name>
    <message>
        <source>Asset Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Asset Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a single asset for the current channel.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaCompatibility</name>
    <message>
        <source>The asset &quot;%1&quot; tested on %2 could not be stored. Nothing of it was kept and the import stopped there; the records before it are stored.</source>
        <extracomment>Details of the warning when an asset of an infusion data file cannot be stored; %1 is the asset name, %2 its test date</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The global test sequence &quot;%1&quot; could not be stored. The import stopped there; the records before it are stored.</source>
        <extracomment>Details of the warning when a global test sequence of an infusion data file cannot be stored; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaContextMenu</name>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite Global Test Sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A gobal test sequence already exists with tis name, overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequence &quot;%1&quot; is no longer in the database: another copy of the program has deleted it. The export was not stored.</source>
        <extracomment>Told when the global test sequence an export was to overwrite was deleted by another copy of the program while the question was open; %1 is its name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaFileDownloadWorker</name>
    <message>
        <source>The file &quot;%1&quot; is damaged at record %2: the record is cut short or holds data of an unknown kind. Records stored before it: %3. Nothing from record %2 on was stored.</source>
        <extracomment>Details of the warning when a record of an infusion data file cannot be read; %1 is the file, %2 the record&apos;s number counted from 1, %3 the number of records stored before it</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; holds data of version %2, which this version of Orvalis cannot read; please check for updates. Nothing was stored.</source>
        <extracomment>Details of the warning when an infusion data file is of a newer version; %1 is the file, %2 the version</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not an infusion analyser data file, or its start is damaged. Nothing was stored.</source>
        <extracomment>Details of the warning when a file&apos;s first bytes are not those of an infusion data file; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaFileUploadWorker</name>
    <message>
        <source>Failed to open file.</source>
        <extracomment>Details of the warning when an infusion data file cannot be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test sequences could not be read from the database.</source>
        <extracomment>Details of the warning when an infusion data file is not written because the database could not be read</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaGTSSelector</name>
    <message>
        <source>Global Test Sequence Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <extracomment>Button of the global test sequence picker: import the chosen sequence, or export under the name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Selection</source>
        <extracomment>Warning of the global test sequence picker when no single sequence is selected for import</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select a single global test sequence.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid Sequence Name</source>
        <extracomment>Warning of the global test sequence picker when an export has no name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a sequence name to save.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaManager</name>
    <message>
        <source>Comms Port Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred during initialisation of the comms port.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connecting to Irvena device...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena Connection Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection to the Irvena could not be performed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena Manager Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena S/N :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Status Update&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Flow Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add Occlusion Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add PCA Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add User Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Test Sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sequence Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1 : Not Fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occlusion Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCA Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comms Port Error : A timeout error occurred during remote control mode.
WARNING : Incomplete data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User stopped test.
WARNING : Incomplete data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena Test Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store Waiting Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not stored yet, the program stores them as soon as the database takes them:
%1</source>
        <extracomment>Shown while results the database refused wait to be stored; %1 the list of them, one a line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results Not Stored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These results were measured but are not stored yet:</source>
        <extracomment>Asked when the remote-control window closes while measured results wait to be stored</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

Store them now, or let them go? Results let go are lost.</source>
        <extracomment>%1 the list of results that wait to be stored, one a line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Store</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Let Them Go</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaRunSession</name>
    <message>
        <source>The result of the test on channel %1 was not stored: its asset is no longer in the database, another copy of the program has deleted it. Choose an asset that is in the database and run the test again.</source>
        <extracomment>Told when a test run by remote control ends for an asset another copy of the program deleted during the test; %1 is the channel&apos;s number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>flow test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>occlusion test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCA test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>user test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel %1: the %2 that ended at %3</source>
        <extracomment>One test measured by the infusion analyser that waits to be stored: %1 the channel&apos;s number, %2 the test&apos;s kind, %3 the time it ended</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>the test sequence of %n channel(s)</source>
        <extracomment>Waiting to be stored beside the tests: the list of tests run on a channel, saved as the asset&apos;s sequence</extracomment>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>The results below were measured but are not stored yet, because %1:
%2

The program keeps them and stores them as soon as the database takes them. You can also %3, then store them with &quot;Store Waiting Results&quot;.</source>
        <extracomment>Told when the database refuses to store tests the infusion analyser measured; %1 the cause (following &quot;because&quot;), %2 the list of what waits, one a line, %3 what the user does (before &quot;, then&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaTestForm</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click to import, export, copy &amp; paste tests and sequences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the next test in the sequence?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Based</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Based</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrvenaTestWidget</name>
    <message>
        <source>Test Stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The current test has been stopped before it could complete, do you want to save the test results?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A timeout error occurred during remote control mode.
Please stop the test currently running on this channel.
Click OK to continue.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Irvena_FlowVolume</name>
    <message>
        <source>Test Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Error %</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Irvena_Graphs</name>
    <message>
        <source>Dialog</source>
        <comment>Title of the infusion graphs window, which is not shown on its own</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <comment>Tab of the infusion graphs window with the accumulated volume graph</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <comment>Tab of the infusion graphs window with the instant flow graph</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <comment>Tab of the infusion graphs window with the average flow graph</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <comment>Tab of the infusion graphs window with the pressure graph</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trumpet</source>
        <comment>Tab of the infusion graphs window with the trumpet curve</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure Table</source>
        <comment>Tab of the infusion graphs window with the table of pressures</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time [seconds]</source>
        <comment>Header of the time column of the infusion pressure table</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure []</source>
        <comment>Header of the pressure column of the infusion pressure table before a unit is set</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Irvena_Occlusion</name>
    <message>
        <source>Test Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Pump Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Reverse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Pump
Occlusion Pressure
(alarm limit)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back-off mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back-off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Irvena_PCA</name>
    <message>
        <source>Test Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basal Flow Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remaining Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow ml/h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Volume ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Irvena_User</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click to import, export, copy &amp; paste tests and sequences...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°C </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cmH20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>psi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hrs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LedStateComboBox</name>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infra-red</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MacroMarker</name>
    <message>
        <source>Name of the asset</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial number of the asset</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description of the asset</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date of the test</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the person who performed the test</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall pass/fail status</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the client</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the site</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name of the location</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incremental number starting from 1</source>
        <comment>Desribes a placeholder</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Halvern Orvalis</source>
        <comment>title of the main window indicating the program name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Language</source>
        <comment>Menu item</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <comment>Menu header</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ToolBar</source>
        <comment>Title of the main tool bar</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse Assets</source>
        <comment>Title for docking window that shows the assets in a tree view</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <comment>Tab label for browsing assets in a tree structure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Tab label that shows a form for searching for assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset Details</source>
        <comment>Docking window that shows details of an asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database...</source>
        <extracomment>File menu item and tool bar button that opens the dialog to connect to a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Remote Database</source>
        <comment>Menu item to connect to a remote database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to Database</source>
        <extracomment>Tool tip of the tool bar button that opens the dialog to connect to a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <comment>Menu item to open search tab</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download...</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download</source>
        <comment>Menu item to download data from a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Halvern Orvalis</source>
        <comment>Menu item to show about company details</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates...</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create Certificates</source>
        <comment>Menu item to create certificates based on assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database...</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database</source>
        <comment>Menu item to export data from the database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Manual</source>
        <comment>Menu item to open the user manual</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database...</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Orvalis V1 Database</source>
        <comment>Menu item to import data from a database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Asset(s)</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Assets</source>
        <comment>Menu item to delete the selected asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Asset</source>
        <comment>Menu item to add a new asset</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload...</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upload</source>
        <comment>Menu item to upload data to a test instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments...</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Instruments</source>
        <comment>Menu item that opens the test instruments dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences...</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Test Sequences</source>
        <comment>Menu item that opens the global test sequences dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Asset(s)</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Assets</source>
        <comment>Menu item to restore deleted assets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Client</source>
        <comment>Menu item to delete the selected client</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Site</source>
        <comment>Menu item to delete the selected site</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Location</source>
        <comment>Menu item to delete the selected location</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts...</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparison Alerts</source>
        <comment>Menu item that opens the comparison alerts dialog box</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings...</source>
        <extracomment>Tools menu item that opens the settings dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs...</source>
        <extracomment>Tools menu item that opens the reference graphs dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs</source>
        <extracomment>Tool tip of the menu item that opens the reference graphs dialog</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit application</source>
        <extracomment>File menu item that closes the program</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty recycle bin</source>
        <extracomment>Edit menu item that removes the deleted assets for good</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset window locations</source>
        <extracomment>Tools menu item that puts the main window and its docked windows back to their default places</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check for updates</source>
        <extracomment>Help menu item that checks whether a newer version of the program is available</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print</source>
        <comment>Print latest certificates for each asset selected.</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Asset(s)</source>
        <extracomment>Tool bar button that exports the selected assets to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to CSV file.</source>
        <extracomment>Tool tip of the tool bar button that exports the selected assets to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) via Corvane</source>
        <extracomment>Tool bar button that exports the selected assets to the Corvane service</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export asset(s) to Corvane.</source>
        <extracomment>Tool tip of the tool bar button that exports the selected assets to the Corvane service</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Columns</source>
        <extracomment>Menu item to choose the columns shown in the asset table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or Hide Columns</source>
        <extracomment>Tool tip of the menu item to choose the columns shown in the asset table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>actionExportCSV</source>
        <extracomment>Name of the tool bar button that exports the asset table to a CSV file; the tool bar shows only its icon</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Table to CSV</source>
        <extracomment>Tool tip of the tool bar button that exports the asset table to a CSV file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1</source>
        <comment>Title of the main window; %1 is the version number</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No define File: %1 Line %2</source>
        <comment>Debug log: an unknown asset action was asked for</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language will be changed next time Orvalis is started. Would you like to restart now?</source>
        <comment>Question after a new language was chosen in the Change Language menu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Orvalis</source>
        <comment>Message box shown when closing is refused</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Irvena remote connections are still active, please close the connections before closing Orvalis.</source>
        <comment>Message box shown when closing is refused while remote windows are open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the database file</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Halvern Orvalis (Microsoft SQL Server) V%1 - %2</source>
        <comment>Title of the main window; %1 is the version number, %2 the server and database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This operation will permanently remove all assets in the recycle bin. Are you sure?</source>
        <extracomment>Question of Empty Recycle Bin in the main window&apos;s menu</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Database</source>
        <extracomment>Title in save file dialog when exporting a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL files (*.sql);;Text files (*.txt)</source>
        <extracomment>The types of files to show when exporting a database</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Asset List</source>
        <extracomment>Title of the save dialog of the asset list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CSV File (*.csv)</source>
        <extracomment>File type in the save dialog of the asset list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download from Tester</source>
        <comment>This is the title in the download from tester dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database was exported to %1.</source>
        <extracomment>Message after Export Database wrote its file; %1 is the file&apos;s full path</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MsSqlDatabase</name>
    <message>
        <source>Cannot open master database

%1%1</source>
        <extracomment>Error report shown when the SQL Server master database cannot be opened while attaching an MDF file; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not use master database (%1)

%2</source>
        <extracomment>Error report shown when the SQL Server master database cannot be selected while attaching an MDF file; %1 is the statement, %2 the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error opening database:
%1
Is your mdf file on a shared driver? Does the mdf file reference a log file not associated with this MDF file?</source>
        <extracomment>Error report shown when an MDF file cannot be attached to SQL Server; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OleDbPrompt</name>
    <message>
        <source>Connection Properties</source>
        <comment>Title of the dialog that edits a database connection</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Provider:</source>
        <comment>Connection properties dialog: label of the data provider</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server:</source>
        <comment>Connection properties dialog: label of the server name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database:</source>
        <comment>Connection properties dialog: label of the database name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use integrated security</source>
        <comment>Connection properties dialog: log on with the user&apos;s own account</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <comment>Connection properties dialog: label of the login name</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <comment>Connection properties dialog: label of the login password</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrvalisMsg</name>
    <message>
        <source>Error in template file. Missing end of marker</source>
        <comment>User report: certificate template error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database is not a Orvalis database or it has become corrupted. The database will now be closed.</source>
        <comment>User report: not a product database</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error using MsSQL master database.</source>
        <comment>User report: SQL Server master database error</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred when reading PNQ data. Possible causes for this error are transfering data between unsupported test devices or that the protocol files have been corrupted.</source>
        <comment>User report: tester data unreadable</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot find asset.</source>
        <comment>User report: asset not found</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device failed to open.</source>
        <comment>User report: serial port did not open</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tranmission errors occurred during the upload and not all data could be uploaded.

Please check your RS-232 cables or bluetooth connections and try again.</source>
        <comment>User report: upload transmission errors</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported instrument type connected</source>
        <comment>User report: unsupported instrument</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop has no viewer for PDF files. A PDF viewer must be installed to open the manual.</source>
        <comment>User report: no PDF viewer</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user manual is not installed. Orvalis looks for it as &quot;Docs/Orvalis User Manual.pdf&quot; in the program&apos;s folder.</source>
        <comment>User report: the user manual file is missing; its details hold the whole path looked at</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PNQSerialDownload</name>
    <message>
        <source>Received packet (id:%1)</source>
        <extracomment>Information line of the download&apos;s progress dialog when a packet arrived; %1 is the packet&apos;s id</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the instrument ...</source>
        <extracomment>Information line of the download&apos;s progress dialog while no bytes arrive from the instrument</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PacketController</name>
    <message>
        <source>Comms Port Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A timeout error occurred during remote control mode.

Do you want to store the incomplete data?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PatientConnectionLimitTable</name>
    <message>
        <source>Mains Limit AC</source>
        <extracomment>Column of the patient-connection limit table: limit with normal mains, AC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Limit DC</source>
        <extracomment>Column of the patient-connection limit table: limit with normal mains, DC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC Limit AC</source>
        <extracomment>Column of the patient-connection limit table: limit under single fault, AC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC Limit DC</source>
        <extracomment>Column of the patient-connection limit table: limit under single fault, DC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Limit</source>
        <extracomment>Column of the patient-connection limit table: limit with normal mains, AC and DC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC Limit</source>
        <extracomment>Column of the patient-connection limit table: limit under single fault, AC and DC</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <extracomment>Row of the patient-connection limit table: type B applied parts</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF</source>
        <extracomment>Row of the patient-connection limit table: type BF applied parts</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF</source>
        <extracomment>Row of the patient-connection limit table: type CF applied parts</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PerformanceWaveformComboBox</name>
    <message>
        <source>Sine Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Square Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triangle Wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Wave</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plot</name>
    <message>
        <source>Expected</source>
        <extracomment>Legend entry of a graph&apos;s line at the expected value</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper limit</source>
        <extracomment>Legend entry of a graph&apos;s upper limit line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower limit</source>
        <extracomment>Legend entry of a graph&apos;s lower limit line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall % Error</source>
        <extracomment>Legend entry of the trumpet curve&apos;s overall error line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>d</source>
        <extracomment>Day suffix of a time on a graph&apos;s time axis, e.g. &quot;01d 02:03:04&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgramRunner</name>
    <message>
        <source>Waiting for %1 to finish...</source>
        <comment>Busy dialog while an outside program runs; %1 is the program</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Button that ends the outside program</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PulseVolumeComboBox</name>
    <message>
        <source>Low</source>
        <comment>Low pulse volume for NIBP settings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <comment>Medium pulse volume for NIBP settings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High</source>
        <comment>High pulse volume for NIBP settings</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Operation in progress</source>
        <extracomment>Label of the progress dialog while comparison alerts are searched</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <extracomment>Button of the progress dialog while comparison alerts are searched</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <extracomment>Name of the instant flow curve in an infusion graph&apos;s legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean Flow</source>
        <extracomment>Name of the average flow curve in an infusion graph&apos;s legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <extracomment>Name of the pressure curve in an infusion graph&apos;s legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EpMax</source>
        <extracomment>Name of the trumpet curve&apos;s largest-error points in its legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EpMin</source>
        <extracomment>Name of the trumpet curve&apos;s smallest-error points in its legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume</source>
        <extracomment>Name of the bolus volume curve in an infusion graph&apos;s legend</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Current(A) vs Time(ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Current(mA) vs Time(ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: Pacer Pulse Current (mA) vs Time (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: Defib Pulse Current (A) vs Time (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fig %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Charge Time Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Sync Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Pulse Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Pulse Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Pulse Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Refractory Period Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Sensitivity Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform Simulator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pacer Immunity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inverted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCurveManager</name>
    <message>
        <source>Data is not in a Rcurve format.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End tag not found.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data ends before line %1.</source>
        <extracomment>Error of an R-curve file that ends too early, after its folder name; %1 the first missing line</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacturer name string is too long, maximum 32 characters.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter for number of adaptors is incorrect.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter for number of adaptors is incorrect, value must be from 1 to 128.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of adaptors found do not match the counter value.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An adaptor value is incorrect, value must be from 0 to 128.</source>
        <extracomment>Error of an R-curve file that does not refuse it, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno values incomplete, five comma separated values are required.</source>
        <extracomment>Error of an R-curve file whose sensor line has fewer than five values, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno 1st (ThresholdRed) value is incorrect, value must be from 0 to 4095.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno 2nd (ThresholdInfraRed) value is incorrect, value must be from 0 to 4095.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno 3rd (DigipotRed) value is incorrect, value must be from 1 to 99.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno 4th (DigipotInfraRed) value is incorrect, value must be from 1 to 99.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kerno 5th (KernoControl) value is incorrect, value must be from 0 to 1.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter for number of data pairs is incorrect.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Counter for number of data pairs is incorrect, value must be from 2 to 51 pairs.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of data pairs found exceed length of data.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of data pairs found do not match the counter value.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data pair not found, make sure each data entry has a command delimited pair of values.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPo2Ratio value is incorrect, value must be from 1 to 8191.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaturationPercent value is incorrect, value must be from 1 to 100.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaturationPercent value must be in descending order in the data pair list.</source>
        <extracomment>Error of an R-curve file, after its folder name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RefGraphLimitsChooserModel</name>
    <message>
        <source>Upper</source>
        <extracomment>The row chosen as the upper limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower</source>
        <extracomment>The row chosen as the lower limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <extracomment>Column choosing the upper limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <extracomment>Column choosing the lower limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <extracomment>Column of a reference graph&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source># Points</source>
        <extracomment>Column of a reference graph&apos;s point count</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Points</source>
        <extracomment>Column of a reference graph&apos;s points</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the reference graphs</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReferenceGraphTableModel</name>
    <message>
        <source>the reference graphs</source>
        <extracomment>What could not be read when another program holds the database</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultIrvenaOcclusion</name>
    <message>
        <source>Test Result Irvena Occlusion</source>
        <extracomment>Title of the occlusion result form (never shown as a window)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <extracomment>Group of the settings in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infusion Pump Type</source>
        <extracomment>Caption of the pump type in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <extracomment>Pump type of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Reverse</source>
        <extracomment>Pump type of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Pump
Occlusion Pressure
(alarm limit)</source>
        <extracomment>Caption of the expected occlusion pressure in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--</source>
        <extracomment>Expected occlusion pressure before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <extracomment>Pressure unit of a stored occlusion result
----------
Unit of the upper pressure limit before an occlusion result is loaded
----------
Unit of the lower pressure limit before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <extracomment>Caption of the upper pressure limit in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.00</source>
        <extracomment>Upper pressure limit before an occlusion result is loaded
----------
Lower pressure limit before an occlusion result is loaded
----------
Current pressure before an occlusion result is loaded
----------
Peak pressure before an occlusion result is loaded
----------
Back-off pressure before an occlusion result is loaded
----------
Bolus volume before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <extracomment>Caption of the lower pressure limit in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <extracomment>Group of the measured values in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current mmHg</source>
        <extracomment>Caption of the last current pressure before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak mmHg</source>
        <extracomment>Caption of the peak pressure before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back-Off mmHg</source>
        <extracomment>Caption of the back-off pressure before an occlusion result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume ml</source>
        <extracomment>Caption of the bolus volume in a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultIrvenaPCA</name>
    <message>
        <source>Test Result Irvena PCA</source>
        <extracomment>Title of the PCA result form (never shown as a window)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <extracomment>Group of the settings in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basal Flow Rate</source>
        <extracomment>Caption of the basal flow rate in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.0</source>
        <extracomment>Basal flow rate before a PCA result is loaded
----------
Bolus volume before a PCA result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/h</source>
        <extracomment>Unit of the basal flow rate in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration Type</source>
        <extracomment>Caption of the duration type in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Based</source>
        <extracomment>Duration type of a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Based</source>
        <extracomment>Duration type of a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <extracomment>Duration type of a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus Volume</source>
        <extracomment>Caption of the bolus volume in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Caption of the duration hours (or volume) in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00</source>
        <extracomment>Duration hours before a PCA result is loaded
----------
Duration minutes before a PCA result is loaded
----------
Duration seconds before a PCA result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Volume</source>
        <extracomment>Caption of the total volume in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <extracomment>Total volume before a PCA result is loaded
----------
Upper limit before a PCA result is loaded
----------
Lower limit before a PCA result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Caption of the duration minutes in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit %</source>
        <extracomment>Caption of the upper limit in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Caption of the duration seconds in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit %</source>
        <extracomment>Caption of the lower limit in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <extracomment>Group of the measured values in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow ml/h</source>
        <extracomment>Caption of the last instant flow in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.00</source>
        <extracomment>Instant flow before a PCA result is loaded
----------
Delivered volume before a PCA result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Volume ml</source>
        <extracomment>Caption of the delivered volume in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recorded Bolus</source>
        <extracomment>Group of the bolus table in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <extracomment>Row of the mean values in the bolus table of a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bolus</source>
        <extracomment>Header of a column of the bolus table in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Header of a column of the bolus table in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow</source>
        <extracomment>Header of a column of the bolus table in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <extracomment>Header of a column of the bolus table in a stored PCA result</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultIrvenaVolume</name>
    <message>
        <source>Test Result Irvena Volume</source>
        <extracomment>Title of the flow and volume result form (never shown as a window)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration</source>
        <extracomment>Group of the settings in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Rate</source>
        <extracomment>Caption of the set flow rate in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--</source>
        <extracomment>Set flow rate before a flow and volume result is loaded
----------
Back pressure before a flow and volume result is loaded
----------
Sampling window before a flow and volume result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml/h</source>
        <extracomment>Unit of the set flow rate in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back Pressure</source>
        <extracomment>Caption of the back pressure in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sampling Window</source>
        <extracomment>Caption of the sampling window in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>seconds</source>
        <extracomment>Unit of the sampling window in a stored flow and volume result
----------
Caption of the duration seconds in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration Type</source>
        <extracomment>Caption of the duration type in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Based</source>
        <extracomment>Duration type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Based</source>
        <extracomment>Duration type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual Stop</source>
        <extracomment>Duration type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Caption of the duration hours (or volume) in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>00</source>
        <extracomment>Duration hours before a flow and volume result is loaded
----------
Duration minutes before a flow and volume result is loaded
----------
Duration seconds before a flow and volume result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minutes</source>
        <extracomment>Caption of the duration minutes in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit %</source>
        <extracomment>Caption of the upper limit in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <extracomment>Upper limit before a flow and volume result is loaded
----------
Lower limit before a flow and volume result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit %</source>
        <extracomment>Caption of the lower limit in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <extracomment>Caption of the error type in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <extracomment>Error type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <extracomment>Error type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Volume</source>
        <extracomment>Error type of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.00</source>
        <extracomment>Expected volume before a flow and volume result is loaded
----------
Mean flow before a flow and volume result is loaded
----------
Peak flow before a flow and volume result is loaded
----------
Error before a flow and volume result is loaded
----------
Instant flow before a flow and volume result is loaded
----------
Volume before a flow and volume result is loaded
----------
Minimum flow before a flow and volume result is loaded
----------
Pressure before a flow and volume result is loaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <extracomment>Unit of the expected volume in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Results</source>
        <extracomment>Group of the measured values in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean ml/h</source>
        <extracomment>Caption of the mean flow in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak ml/h</source>
        <extracomment>Caption of the peak flow in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Error %</source>
        <extracomment>Caption of the error in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow ml/h</source>
        <extracomment>Caption of the last instant flow in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume ml</source>
        <extracomment>Caption of the volume in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Min ml/h</source>
        <extracomment>Caption of the minimum flow in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure mmHg</source>
        <extracomment>Caption of the last pressure in a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SerialUpload</name>
    <message>
        <source>Halvern ESA-EX9 does not support uploading</source>
        <extracomment>Message when the user tries to upload to an instrument that cannot take uploads</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press Ok when ready to send</source>
        <extracomment>Question before an upload to an instrument starts, once the instrument is ready to receive</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SkinColourComboBox</name>
    <message>
        <source>Light</source>
        <comment>Refers to skin colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium</source>
        <comment>Refers to skin colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <comment>Refers to skin colour</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SqliteDatabase</name>
    <message>
        <source>The database %1 cannot be replaced: %2</source>
        <extracomment>Error report shown when an existing SQLite database file cannot be replaced by the new one; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvalis Warning</source>
        <extracomment>Title of the question box shown before an existing SQLite database file is replaced</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 exists already. Do you want to replace it with a new, empty database?</source>
        <extracomment>Question shown before an existing SQLite database file is replaced by a new, empty one; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 cannot be created: %2</source>
        <extracomment>Error report shown when the file for a new SQLite database cannot be made; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read-only database</source>
        <extracomment>Title of the box shown when the opened SQLite database cannot be written</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database %1, so it was not opened. You stopped waiting for it; open it again once the other program has finished.</source>
        <extracomment>Shown when the SQLite database to be opened is held by another program and the user stopped waiting for it; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database %1, so it was not opened. The program waited %2 seconds for it; open it again once the other program has finished.</source>
        <extracomment>Shown when the SQLite database to be opened is held by another program for longer than the program waits; %1 is the file, %2 the number of seconds waited</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another program holds the database %1, so it was not opened. Open it again once the other program has finished.</source>
        <extracomment>Shown when the SQLite database to be opened is held by another program; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database %1 cannot be written.

Its assets and results can be looked at, but no change can be stored. To store changes, %2, then open it again.</source>
        <extracomment>Shown when the opened SQLite database cannot be written; %1 is the file, %2 what to do (as &quot;make the database&apos;s file and its folder writable&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StoreRefusal</name>
    <message>
        <source>the disk that holds the database is full</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database cannot be written</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another program holds the database</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the database&apos;s file cannot be read or written</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk that holds the database&apos;s temporary files is full</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk that holds the database is full: the change was not stored. Make room on the disk and try again.</source>
        <extracomment>Opening of the report of a change refused for a full disk</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk that holds the database&apos;s temporary files (%1) is full: the change was not stored. Make room there and try again.</source>
        <extracomment>Opening of the report of a change refused for a full disk of temporary files; %1 is the folder</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database&apos;s file cannot be read or written: %1. The change was not stored.</source>
        <extracomment>Opening of the report of a change refused by a failing database file; %1 is the reason the database system gives</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the disk that holds the database or the one that holds its temporary files is full</source>
        <extracomment>Cause of a stop, following &quot;because&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk that holds the database or the one that holds its temporary files (%1) is full: the change was not stored. Make room on them and try again.</source>
        <extracomment>Opening of the report of a change refused for a full disk when it cannot be told whether the database&apos;s disk or that of its temporary files is full; %1 is the folder of the temporary files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make room on the disk that holds the database</source>
        <extracomment>What to do about a full disk, before &quot;, then try again&quot; (or another ending)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make room on the disk that holds the database&apos;s temporary files (%1)</source>
        <extracomment>What to do about a full disk of temporary files, before &quot;, then try again&quot;; %1 is the folder</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make room on the disk that holds the database and on the one that holds its temporary files (%1)</source>
        <extracomment>What to do when the database&apos;s disk or the one of its temporary files is full, before &quot;, then try again&quot;; %1 is the folder of the temporary files</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make the database&apos;s file and its folder writable</source>
        <extracomment>What to do about a database that cannot be written, before &quot;, then try again&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wait until the other program has finished with the database</source>
        <extracomment>What to do when another program holds the database, before &quot;, then try again&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check the disk and the database&apos;s file</source>
        <extracomment>What to do about a database file that cannot be read or written, before &quot;, then try again&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be written, so the change was not stored. Make the database&apos;s file and its folder writable and try again.</source>
        <extracomment>Opening of the report of a change refused by a database that cannot be written (the database system&apos;s reason is given behind Show Details)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestConditionsWidget</name>
    <message>
        <source>Mains Polarity Reversed</source>
        <extracomment>Test condition: mains polarity reversed</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral Open</source>
        <extracomment>Test condition: single fault, open neutral</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Open</source>
        <extracomment>Test condition: single fault, open protective earth</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Reversed</source>
        <extracomment>Test condition: source reversed</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestInstruments</name>
    <message>
        <source>Test Instruments</source>
        <extracomment>Title of the dialog that lists the test instruments</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of test instruments</source>
        <extracomment>Test instruments dialog: tool tip of the list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instruments</source>
        <extracomment>Test instruments dialog: group of the list</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add instrument</source>
        <extracomment>Test instruments dialog: tool tip of the add button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete instrument</source>
        <extracomment>Test instruments dialog: tool tip of the remove button</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Details</source>
        <extracomment>Test instruments dialog: group of the chosen instrument&apos;s details</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type:</source>
        <extracomment>Test instruments dialog: label of the instrument type</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <extracomment>Test instruments dialog: label of the serial number</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connectivity of instrument</source>
        <extracomment>Test instruments dialog: tool tip of the serial settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Communication</source>
        <extracomment>Test instruments dialog: group of the serial settings</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Baud rate</source>
        <extracomment>Test instruments dialog: label of the baud rate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits:</source>
        <extracomment>Test instruments dialog: label of the data bits</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity:</source>
        <extracomment>Test instruments dialog: label of the parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>Test instruments dialog: no parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <extracomment>Test instruments dialog: odd parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <extracomment>Test instruments dialog: even parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <extracomment>Test instruments dialog: mark parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <extracomment>Test instruments dialog: space parity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits:</source>
        <extracomment>Test instruments dialog: label of the stop bits</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResult</name>
    <message>
        <source>delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test %1</source>
        <extracomment>Caption of a result whose test the program does not know; %1 the test element id</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - [ Cut,</source>
        <extracomment>Follows a test&apos;s name: the electrosurgical unit&apos;s mode, continued by its polarity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - [ Coag,</source>
        <extracomment>Follows a test&apos;s name: the electrosurgical unit&apos;s mode, continued by its polarity</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Monopolar ]</source>
        <extracomment>Follows the electrosurgical unit&apos;s mode in a test&apos;s caption</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Bipolar ]</source>
        <extracomment>Follows the electrosurgical unit&apos;s mode in a test&apos;s caption</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (Custom Result)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultDxEnergy</name>
    <message>
        <source>Time (msec)</source>
        <extracomment>Bottom axis title of the defibrillator current waveform</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current (A)</source>
        <extracomment>Left axis title of the defibrillator current waveform</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>xxx</source>
        <extracomment>Title of the defibrillator current curve (not shown)</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultENERGY</name>
    <message>
        <source>Test Result User Result</source>
        <extracomment>Title of the defibrillator energy result form (never shown as a window)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Step Name:</source>
        <extracomment>Label of the step name in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sequence Step:</source>
        <extracomment>Label of the step number in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <extracomment>Label of the nominal load in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Energy (J):</source>
        <extracomment>Label of the nominal energy in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Lower Limit (J)</source>
        <extracomment>Label of the lower energy limit in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Upper Limit (J):</source>
        <extracomment>Label of the upper energy limit in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <extracomment>Label of the ECG waveform in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Heartrate (Bpm):</source>
        <extracomment>Label of the ECG heart rate in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Additional Function:</source>
        <extracomment>Label of the additional function in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Pass / Fail:</source>
        <extracomment>Label of the outcome in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Energy (J):</source>
        <extracomment>Label of the measured energy in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Test Peak Voltage (Vp):</source>
        <extracomment>Label of the peak voltage in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <extracomment>Unit of volts in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Peak Current (Ip):</source>
        <extracomment>Label of the peak current in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Min Voltage (V)</source>
        <extracomment>Label of the minimum voltage in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Max Voltage (V)</source>
        <extracomment>Label of the maximum voltage in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Width (ms)</source>
        <extracomment>Label of the pulse width in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Time (s):</source>
        <extracomment>Label of the charge time in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cardio Synch Time (ms):</source>
        <extracomment>Label of the synchronisation time in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments:</source>
        <extracomment>Label of the comments box in a defibrillator energy result</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultEsuValues</name>
    <message>
        <source>ESU Power Setting:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Resistance:</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rms Power:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rms Current:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rms Voltage:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak Voltage:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crest Factor:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak 2 Peak Voltage:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultGraphP2P</name>
    <message>
        <source>Form</source>
        <extracomment>Title of the point-to-point graph result form (never shown as a window)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load (Ohms)</source>
        <extracomment>Load axis title of a point-to-point power or current graph</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <extracomment>Legend of the upper limit curve of a point-to-point power or current graph
----------
Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <extracomment>Legend of the lower limit curve of a point-to-point power or current graph
----------
Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Power Setting</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Resistance</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power (W)</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current(mA Rms)</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage (mV Rms)</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak Voltage (V)</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crest Factor</source>
        <extracomment>Column of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <extracomment>A number in a cell of a point-to-point graph result&apos;s table</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current (mA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power (Watts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultHF</name>
    <message>
        <source>ESU Power:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Resistance:</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultIECWiring</name>
    <message>
        <source>Result:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test not complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live / Neutral reversed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live / Neutral short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live or Neutral open</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultInsulation</name>
    <message>
        <source>Result:</source>
        <comment>Label for box containing the result of the resistance test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit:</source>
        <comment>Label for box indicating the limit for resistance</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultIrvenaOcclusion</name>
    <message>
        <source>Generating Graphs</source>
        <extracomment>Progress text while a stored infusion result&apos;s graphs are built</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <extracomment>Pressure unit of a stored occlusion result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <extracomment>Header of the pressure column of a stored occlusion result&apos;s pressure table, before the unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <extracomment>Caption of the last current pressure of a stored occlusion result, before its unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Peak</source>
        <extracomment>Caption of the peak pressure of a stored occlusion result, before its unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back-Off</source>
        <extracomment>Caption of the back-off pressure of a stored occlusion result, before its unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N/A</source>
        <extracomment>Back-off pressure of a stored occlusion result of a manual pump</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultIrvenaPCA</name>
    <message>
        <source>Generating Graphs</source>
        <extracomment>Progress text while a stored infusion result&apos;s graphs are built</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Caption of the hours row of a stored PCA result when its duration is a volume</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Caption of the hours row of a stored PCA result when its duration is a time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mean</source>
        <extracomment>First cell of the row of mean values in a stored PCA result&apos;s bolus table</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultIrvenaVolume</name>
    <message>
        <source>mmHg</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PSI</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bar</source>
        <extracomment>Pressure unit of a stored flow and volume result</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instant Flow</source>
        <extracomment>Error type of a stored flow and volume result, shown before &quot;Error %&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average Flow</source>
        <extracomment>Error type of a stored flow and volume result, shown before &quot;Error %&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected Volume</source>
        <extracomment>Error type of a stored flow and volume result, shown before &quot;Error %&quot;</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generating Graphs</source>
        <extracomment>Progress text while a stored infusion result&apos;s graphs are built</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume</source>
        <extracomment>Caption of the hours row of a stored flow and volume result when its duration is a volume</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hours</source>
        <extracomment>Caption of the hours row of a stored flow and volume result when its duration is a time</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressure</source>
        <extracomment>Caption of the last pressure of a stored flow and volume result, before its unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error %</source>
        <extracomment>Caption of the error of a stored flow and volume result, after its error type</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultLeakage</name>
    <message>
        <source>Status</source>
        <comment>The pass/fail status of the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AP</source>
        <comment>The applied part in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aux AP</source>
        <comment>The auxilary applied part in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polarity</source>
        <comment>The polarity of the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC</source>
        <comment>The single fault condition in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit (୚)</source>
        <comment>The limits in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result (୚)</source>
        <comment>The test measurement in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC/DC</source>
        <comment>The AC/DC status in the leakage test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultREM</name>
    <message>
        <source>UP Result:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DOWN Result:</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultResistance</name>
    <message>
        <source>Result:</source>
        <comment>Label for box containing the result of the resistance test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit:</source>
        <comment>Label for box indicating the limit for resistance</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultSingleResultAmps</name>
    <message>
        <source>Result:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultSingleResultVolts</name>
    <message>
        <source>Result:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultSingleResultkVA</name>
    <message>
        <source>Result:</source>
        <comment>label for box containing a test result</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultUserResult</name>
    <message>
        <source>Name:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result:</source>
        <comment>The user result</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units:</source>
        <comment>The units of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultVisual</name>
    <message>
        <source>No additional information</source>
        <comment>Informing user that there is no additional information available</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestResultsTab</name>
    <message>
        <source>Test Results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Results...</source>
        <comment>button displays a new window with test details</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print Certificate...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sequence...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Parts ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>deletes the selected test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date Tested</source>
        <comment>The date of the test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type</source>
        <comment>The type of tester with which the test was performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overall Status</source>
        <comment>Whether the asset has passed all tests or failed on one or more</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Runtime Error</source>
        <extracomment>Title of the message about a defibrillator analyser&apos;s result set that could not be shown</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exception</source>
        <extracomment>Title of the message about a defibrillator analyser&apos;s result set that could not be shown</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete this set of test results?
After clicking &apos;Apply&apos; the test results will be lost forever.</source>
        <extracomment>Question before result sets are marked for deletion in the test results tab</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequence</name>
    <message>
        <source>Test Sequence</source>
        <extracomment>Window title of the test sequence editor</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add...</source>
        <extracomment>Button of the test sequence editor that adds steps</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add test sequence item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button of the test sequence editor that deletes the selected step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete test sequence item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Down</source>
        <extracomment>Button of the test sequence editor that moves the selected step down</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move Up</source>
        <extracomment>Button of the test sequence editor that moves the selected step up</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import...</source>
        <extracomment>Button of the test sequence editor that appends a global test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import test sequences</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceAPLeakage</name>
    <message>
        <source>Duration:</source>
        <comment>Label for field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>s</source>
        <extracomment>Unit of the test duration, seconds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value past which the test will be failed</source>
        <comment>Tooltip: Indicates to user that this shows the limit past which the test will be failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF Pass / Fail Limit:</source>
        <comment>Label for field for entering a value governing test failure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF Pass / Fail Limit:</source>
        <comment>Label for field for entering a value governing test failure</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceTab</name>
    <message>
        <source>Test Sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instrument Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <comment>Group title for test sequence information (just the sequence name)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <comment>label for name of test sequence</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Sequence</source>
        <comment>Group title for box containing the test sequences</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tests in this sequence</source>
        <comment>Tooltip: Informing user that this is a list of the tests in the selected test sequence</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetContainer</name>
    <message>
        <source>Test Sequence Widget</source>
        <extracomment>Window title of the frame around one step of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test details</source>
        <extracomment>Tooltip of the frame around one step of a test sequence</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide Details</source>
        <extracomment>Tooltip of the button that opens or closes the settings of a test sequence step</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetDamaged</name>
    <message>
        <source>The stored sequence is damaged from step %1 on: its last %2 bytes cannot be read as steps, so those steps are not shown. They are kept as they were stored and written back unchanged; delete this entry to remove them.</source>
        <extracomment>Sequence editor: the settings of the frame standing for the part of a stored sequence that cannot be read; %1 the number of the first step not read, %2 the number of bytes kept</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Damaged steps from step %1 on (kept as stored)</source>
        <extracomment>Sequence editor: the title of the frame standing for the part of a stored sequence that cannot be read; %1 the number of the first step not read</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetECGPerformanceWave</name>
    <message>
        <source>The shape of the test wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waveform:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The frequency of the test wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amplitude of the test wave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wave Amplitude:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetENERGY</name>
    <message>
        <source>Test Step Name:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Type:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEFIB</source>
        <extracomment>Kind of defibrillator test step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED</source>
        <extracomment>Kind of defibrillator test step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Function:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge</source>
        <extracomment>Function of a defibrillator test step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sync</source>
        <extracomment>Function of a defibrillator test step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>Function of a defibrillator test step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Load (Ohms):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Lower Limit (J)</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Energy Upper Limit (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Waveform:</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECG Heartrate (Bpm):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nominal Energy (J):</source>
        <comment>Name of the user test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetEmpty</name>
    <message>
        <source>No additional information</source>
        <comment>Informing user that there is no additional information available</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetEsaGraph</name>
    <message>
        <source>ESA Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono Polar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Cut / Coag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Load</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU On Time</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Delay</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Off Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End Load</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Power</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Points</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test configuration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Graphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Limit Curves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load (Ohms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference graph (upper) has an invalid number of points</source>
        <extracomment>Message when the reference graph chosen as the upper limit cannot be a limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference graph (lower) has an invalid number of points</source>
        <extracomment>Message when the reference graph chosen as the lower limit cannot be a limit curve</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current (mA)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power (Watts)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetEsaPower</name>
    <message>
        <source>ESU Cut / Coag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mono Polar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper Limit</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lower Limit</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU On Time</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Off Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Power</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Delay</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Resistance</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Configuration</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetHF</name>
    <message>
        <source>ESU On Time</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Off Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ESU Power</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Time</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Delay</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Resistance</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass / Fail Limit</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Configuration</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetIECWiring</name>
    <message>
        <source>Number of Tests:</source>
        <comment>Label of field for input of the number of tests</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetInsulation</name>
    <message>
        <source>Duration:</source>
        <comment>Label for field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the limit past which the test will be failed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass / Fail Limit:</source>
        <comment>Label for field for entering a value coverning test failure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Tests:</source>
        <comment>Label for field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The number of tests carried out</source>
        <comment>Tooltip: Indicates to user that this shows the number of tests done</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetLeakage</name>
    <message>
        <source>Duration:</source>
        <comment>Label for field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Pass / Fail Limit:</source>
        <comment>Label for field for entering a value governing test failure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SFC Pass / Fail Limit:</source>
        <comment>Label for field for entering a value governing test failure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Conditions</source>
        <comment>Label for group box containing test condition options</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetMerritSetOxletRCurveSettings</name>
    <message>
        <source>Errors during parsing of R-Curves

</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetMerritSetOxletSettings</name>
    <message>
        <source>Monitor Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oxygen saturation in simulation</source>
        <comment>Tooltip: Indicates that this is the oxygen saturation used in the simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2:</source>
        <comment>label of field for entering a value for the oxygen saturation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart rate in simulation</source>
        <comment>Tooltip: Indicates that this is the heart rate used in the simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate:</source>
        <comment>Label of field for input of heart rate</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <comment>stands for &apos;beats per minute&apos; (as in heart rate)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beats per minute</source>
        <comment>Tooltip: Informs user that bpm stands for beats per minute</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfusion in simulation</source>
        <comment>Tooltip: Indicates that this is the perfusion used in the simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfusion:</source>
        <comment>Label of field for input of perfusion percentage</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin colour in simulation</source>
        <comment>Tooltip: Indicates that this is the skin colour to use in the simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin Colour:</source>
        <comment>Label of field for input of skin colour</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red or Infra-red LED</source>
        <comment>Tooltip: Indicates that either red or infra-red LED can be used</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED State:</source>
        <comment>Label of field for choosing the LED state</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetMerritSetPATSimSettings</name>
    <message>
        <source>ECG Waveform:</source>
        <comment>Label of field for the shape of the ECG wave</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The shape of the test wave</source>
        <comment>Tooltip: Indicates to user that this shows the shape of the wave</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate:</source>
        <comment>Label of field for input of a heart rate</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart rate for test</source>
        <comment>Tooltip: Indicates that this field shows the heart rate to be used in the test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <comment>stands for &apos;beats per minute&apos; (as in heart rate)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beats per minute</source>
        <comment>Tooltip: Informs user that bpm stands for beats per minute</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Amplitude:</source>
        <comment>Label of field for wave amplitude</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The amplitude of the test wave</source>
        <comment>Tooltip: Indicates to user that this shows the amplitude of the test wave</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systolic:</source>
        <comment>Label of field for systolic blood pressure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systolic blood pressure for test</source>
        <comment>Tooltip: Indicates to user that this shows the systolic blood pressure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diastolic:</source>
        <comment>Label of field for diastolic blood pressure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diastolic blood pressure for test</source>
        <comment>Tooltip: Indicates to user that this shows the diastolic blood pressure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature:</source>
        <comment>Label of field for input of temperature</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index for test temperature</source>
        <comment>Tooltip: indicates that this is a list of index numbers for temperature settings</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Respiration Rate:</source>
        <comment>Label of field for the rate of respiration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Respiration rate for test</source>
        <comment>Tooltip: Indicates to user that this shows the respiration rate to be used in the test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <comment>stands for &apos;breaths per minute&apos; (as in respiratory rate)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>breaths per minute</source>
        <comment>Tooltip: Informs user that bpm stands for breathes per minute</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base Impedance:</source>
        <comment>Label of field for input of the base impedance index</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Base impedance for respiration simulation</source>
        <comment>Tooltip: Indicates that this field shows the base impedance of a respiratory simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta Impedance:</source>
        <comment>Label of field for input of delta impedance index</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delta impedance for respiration simulation</source>
        <comment>Tooltip: Indicates that this field shows the delta impedance of a respiratory simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apnoea Duration:</source>
        <comment>Label of field for the duration of apnoea</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration of each apneic episode</source>
        <comment>Tooltip: Indicates to user that this shows the duration of an episode of apnoea</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apnoea Interval:</source>
        <comment>Label of field for interval between apnoea</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time between episodes of apnoea</source>
        <comment>Tooltip: Indicates to user that this shows the interval between episodes of apnoea</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetMerritSetPreskSettings</name>
    <message>
        <source>Monitor Type:</source>
        <comment>Label of field for input of the type of moitor used</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of monitor used</source>
        <comment>Tooltip: Indicates this is the field for monitor type</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adult /  Infant:</source>
        <comment>Label of field for selecting between adult and infant</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation of adult or infant</source>
        <comment>Tooltip: Indicates this is the field for selecting between adult and infant simulation</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systolic / Diastolic:</source>
        <comment>Label of field for input of blood pressure in the form of systolic over diastolic</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blood Pressure (Systolic/Diastolic)</source>
        <comment>Tooltip: Indicates this is the blood pressure shown in the form of systolic over diastolic in brackets</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O-Curve Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate:</source>
        <comment>Label of field for the heart rate</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Volume:</source>
        <comment>Label of field for pulse volume</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The magnitude of pulse volume</source>
        <comment>Tooltip: Indicates that this field shows size of the pulse volume</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CSV files found in the directory. Reverting to previous selection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetMerritStartAllTests</name>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <comment>Label of field for entering the duration of the test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetNIBPLeakage</name>
    <message>
        <source>Pressure:</source>
        <extracomment>Label of the pressure an NIBP step holds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pressure used in the test</source>
        <extracomment>Tooltip of the pressure an NIBP step holds</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration:</source>
        <extracomment>Label of the duration of an NIBP step</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <extracomment>Tooltip of the duration of an NIBP step</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetNIBPSettingsOCurve</name>
    <message>
        <source>Monitor Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type of monitor used</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adult /  Infant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation of adult or infant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Systolic / Diastolic:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blood Pressure (Systolic/Diastolic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O-Curve Graph</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No CSV files found in the directory. Reverting to previous selection.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetNIBPSimulation</name>
    <message>
        <source>Number of Tests:</source>
        <extracomment>Label of the number of NIBP simulations a step runs</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate:</source>
        <extracomment>Label of the simulated heart rate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate</source>
        <extracomment>Tooltip of the simulated heart rate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <extracomment>Unit of the heart rate</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beats per minute</source>
        <extracomment>Tooltip of the heart-rate unit</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pulse Volume:</source>
        <extracomment>Label of the simulated pulse volume</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The magnitude of pulse volume</source>
        <extracomment>Tooltip of the simulated pulse volume</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetPatientLeakage</name>
    <message>
        <source>Duration:</source>
        <comment>Label for field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Conditions</source>
        <comment>Label for group box containing test condition options</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Connection Limits (୚)</source>
        <comment>label for table containing the limits for patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetREM</name>
    <message>
        <source>Up Limit</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Down Limit</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetResistance</name>
    <message>
        <source>Duration:</source>
        <comment>Label of field for input of test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <comment>Tooltip: Indicates to user that this shows the test duration</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass / Fail Limit:</source>
        <comment>Label of field for entering a value governing test failure</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ω</source>
        <extracomment>Unit of the earth-bond limit, ohm</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of Tests:</source>
        <comment>Label of field for entering a value for the number of tests to be carried out</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetSPO2MonitorType</name>
    <message>
        <source>Monitor Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name or model of monitor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetSPO2MonitorTypeRCurve</name>
    <message>
        <source>Errors during parsing of R-Curves

</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetSPO2Simulation</name>
    <message>
        <source>Duration:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The duration of the test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Oxygen saturation in simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart rate in simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heart Rate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bpm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beats per minute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfusion in simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfusion:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin colour in simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skin Colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red or Infra-red LED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED State:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestSequenceWidgetUserTest</name>
    <message>
        <source>Test Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Units:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ଌ </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ଏ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>°K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>J</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ohm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>l/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mmHg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cmH20</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dBA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kPa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>psi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hrs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransferCommands</name>
    <message>
        <source>Upload Assets to Tester</source>
        <extracomment>Title of the transfer dialog when the selected assets are uploaded</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpdateV20Database</name>
    <message>
        <source>Updating Database...</source>
        <extracomment>Title of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating database from V2.0 to V2.1</source>
        <extracomment>Text of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Aborting current operation</source>
        <extracomment>Cancel button of the progress dialog while a version 2.0 database is updated</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The applied parts of the result sets cannot be copied: asset management is not ready.</source>
        <extracomment>Error report shown when a version 2.0 database update cannot rewrite the applied parts of the results</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The database cannot be opened for its update: %1</source>
        <extracomment>Error report shown when the database cannot be opened for its update; %1 is the database error</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Upload</name>
    <message>
        <source>Uploading ...</source>
        <extracomment>Title of the progress dialog of an upload to an instrument or a data file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asset number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test sequence &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test sequence number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These are no longer in the database: another copy of the program has deleted them since they were chosen. Nothing was uploaded for them.</source>
        <extracomment>Told after an upload (or instead of it) when chosen assets or global test sequences were deleted by another copy of the program before they were read; the list of them follows</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <extracomment>Added to the message above when none of the chosen items was left to upload</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file %1</source>
        <extracomment>Where an upload wrote: %1 the file&apos;s full path</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 tester on %2</source>
        <extracomment>Where an upload went: %1 the tester&apos;s type, %2 the serial port</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>number %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 asset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 assets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 global test sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 global test sequences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 uploaded to %2.</source>
        <extracomment>What an upload wrote: %1 the counts (&quot;2 assets and 1 global test sequence&quot;), %2 where (&quot;the file …&quot;, &quot;the … tester on …&quot;)</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> and </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Assets:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global test sequences:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not uploaded, without results:</source>
        <extracomment>Heading of the assets an upload left out, having no results to send</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::DialogMessage</name>
    <message>
        <source>Info Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal Msg Message</source>
        <comment>Title of the report dialog</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::EquipmentClassString</name>
    <message>
        <source> - </source>
        <comment>No equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class I</source>
        <comment>Type Class 1 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Class II</source>
        <comment>Type Class 2 equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown equipment class</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::InstrumentTypeString</name>
    <message>
        <source>%1, second code</source>
        <extracomment>Name of the Dextan defibrillator analyser stored under its second type value, told apart from the one stored under its first; %1 is the analyser&apos;s name</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::JobReport</name>
    <message>
        <source>… and %1 more (see Show Details)</source>
        <extracomment>Last line of a list cut short in the notice of a finished job; %1 lines are left out, shown behind the notice&apos;s Show Details button</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::MainsPolarityString</name>
    <message>
        <source>Reversed</source>
        <comment>Reversed mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>Normal mains polarity</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::Message</name>
    <message>
        <source>[Trace] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Debug] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Info] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Warning] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Critical] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Fatal] </source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Unknown msg type]</source>
        <comment>Log level tag</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvCore Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZvGui Message</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown memory msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Out of memory</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown file msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File not found</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid file format</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for reading</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening file for writing</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message saving file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message deleting file</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown database msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message connecting to database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message opening database</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lost database connection</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SQL msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown application msg</source>
        <comment>Log code text</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PatientConnectionTypeString</name>
    <message>
        <source>B</source>
        <comment>A short string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type B</source>
        <comment>A longer string for type B type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF</source>
        <comment>A short string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type BF</source>
        <comment>A longer string for type BF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CF</source>
        <comment>A short string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type CF</source>
        <comment>A longer string for type CF type patient connections</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PnqRecordReader</name>
    <message>
        <source>The record header is cut short: %1 of its 8 bytes are present.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the data ends inside a record header; %1 is the number of bytes present</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record starts with the byte %1 where 0x60 is expected.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a record does not begin with its start byte; %1 is the byte found</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record announces a length of 0, which leaves no room for its type.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a record&apos;s length field is zero</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record announces %1 bytes after its header, but only %2 are present.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the data ends inside a record; %1 is the announced and %2 the present number of bytes</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The info record&apos;s body ends before its fields.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: an info record is too short</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test record&apos;s block lengths are out of range (block A at least 2, block B at least 31).</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a test record has invalid block lengths</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test record&apos;s blocks do not fit in the record.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a test record is shorter than its blocks</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sequence record&apos;s length field is below 31.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a sequence record has an invalid length field</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sequence record&apos;s elements do not fit in the record.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: a sequence record is shorter than its elements</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The end record has no body.</source>
        <extracomment>Error report detail when a tester data file or packet cannot be read: the end record is empty</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::PnqTestElementDetails</name>
    <message>
        <source>Visual Test</source>
        <extracomment>Name of a tester test element (visual inspection) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond Negative</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Bond 25A</source>
        <extracomment>Name of a tester test element (earth bond resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 250V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 500V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chassis Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enclosure Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Alternative)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Direct)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (Alternative)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (NFPA99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equipment Leakage (Differential)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Applied Part Leakage (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage (AS / NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (NFPA 99)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mains Contact Current (AS/NZS 3551)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Leakage F Type (AS / NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (60601)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary AP-AP</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Applied Part to All Leakage</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Auxiliary Leakage (AS/NZS 3200)</source>
        <extracomment>Name of a tester test element (leakage current test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Test</source>
        <extracomment>Name of a tester test element (mains load test reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IEC Wiring Test</source>
        <extracomment>Name of a tester test element (mains wiring test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-PE voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Current</source>
        <extracomment>Name of a tester test element (mains load test reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neutral-PE Voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Live-Neutral Voltage</source>
        <extracomment>Name of a tester test element (mains voltage reading) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Leak Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Pop-off Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP settings (O-curve)</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Simulation</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Monitor Type</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Simulation</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Start Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 End Chronometer Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SPO2 Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Patient Test Settings</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start All Tests</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Static Pressure Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NIBP Stop Static Pressure Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IBP Static Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance Wave Test</source>
        <extracomment>Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation EUT 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation AP 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 50V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insulation Applied Parts Mains 100V</source>
        <extracomment>Name of a tester test element (insulation resistance test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REM Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HF Leakage Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defib Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AED Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Synch Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charge Test</source>
        <extracomment>Name of a tester test element (defibrillator analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flow Rate Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Occlusion Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCA Test</source>
        <extracomment>Name of a tester test element (infusion pump analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Power Test (PtP)</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graph Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External Load Current Test</source>
        <extracomment>Name of a tester test element (electrosurgery analyser test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Test</source>
        <extracomment>Name of a tester test element (user-defined test) shown in results and test sequences</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MΩ</source>
        <extracomment>Unit of insulation resistance (megaohm) shown after insulation results and limits: in the result viewer, the test sequence editor and on certificates</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::ResultACDCString</name>
    <message>
        <source>AC/DC combined</source>
        <comment>Both AC and DC tests performed or the tests AC/DC has no meaning in this context</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AC</source>
        <comment>AC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC</source>
        <comment>DC tests performed</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>?</source>
        <comment>Unknown AC/DC test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::SaveFile</name>
    <message>
        <source>The file %1 cannot be written: %2</source>
        <extracomment>Error report when a file the program saves cannot be created; %1 is the file, %2 the reason</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was not saved because the work that writes it did not complete. An earlier file of that name is unchanged.</source>
        <extracomment>Error report when a file is not saved because the work writing it stopped; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was not saved: %2</source>
        <extracomment>Error report when writing a file failed; %1 is the file, %2 the reason and that the earlier file is unchanged</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. An earlier file of that name is unchanged.</source>
        <extracomment>Why a file was not saved; %1 is the reason the system gave</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file %1 was not saved because the work that writes it did not complete.</source>
        <extracomment>Error report when a file is not saved because the work writing it stopped and there was none of that name before; %1 is the file</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Why a file was not saved where there was none of that name before; %1 is the reason the system gave</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::SingleFaultConditionString</name>
    <message>
        <source>Neutral O/C</source>
        <comment>Neutral open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Earth O/C</source>
        <comment>Earth open circuit single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source Reversed</source>
        <comment>SIP/SOP reversed polarity single fault condition</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> - </source>
        <comment>Single fault condition not applicable</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::StatusString</name>
    <message>
        <source>Deleted</source>
        <comment>The result has been deleted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass</source>
        <comment>The result is a pass</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fail</source>
        <comment>The result is a fail</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skipped</source>
        <comment>The test was omitted</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <comment>The result is just info. Pass/fail makes no sense for this test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alert</source>
        <comment>The result is a pass although it warants a warning</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uploaded</source>
        <comment>There are no results because the asset has been uploaded without results</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Zv::TestModeString</name>
    <message>
        <source>Manual</source>
        <comment>A manual test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Semi-automatic</source>
        <comment>A Semi-automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <comment>A fully automatic test</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
